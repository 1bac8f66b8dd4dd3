#include "alerting/matcher/WaitListFile.h"

#include "model/AppContext.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>

namespace qolt {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Past one line end (CR LF, CR or LF) at `i`.
qsizetype skipLineEnd(const QString &text, qsizetype i)
{
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

} // namespace

QStringList waitListFields(const QString &text)
{
    QStringList fields;
    const qsizetype size = text.size();
    qsizetype i = 0;
    bool afterComma = false; // the last field ended at a comma, so another one follows
    while (true) {
        while (i < size && isBlank(text[i]))
            ++i;
        if (i >= size) {
            if (afterComma)
                fields.append(QString());
            break;
        }
        if (isLineEnd(text[i]) && !afterComma) {
            i = skipLineEnd(text, i); // a blank line
            continue;
        }
        QString field;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            field = text.mid(i + 1, end - i - 1);
            i = close < 0 ? size : close + 1;
            // Anything between the closing quote and the separator is not part of the field.
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
            qsizetype end = i;
            while (end > start && isBlank(text[end - 1]))
                --end;
            field = text.mid(start, end - start);
        }
        fields.append(field);
        if (i >= size)
            break;
        afterComma = text[i] == u',';
        i = afterComma ? i + 1 : skipLineEnd(text, i);
    }
    return fields;
}

WaitListFile WaitListFile::fromText(const QString &text)
{
    const QStringList fields = waitListFields(text);
    WaitListFile file;
    file.records.reserve(fields.size() / 4);
    for (qsizetype f = 0; f + 4 <= fields.size(); f += 4)
        file.records.append({ fields[f], fields[f + 1], fields[f + 2], fields[f + 3] });
    file.complete = fields.size() % 4 == 0;
    return file;
}

WaitListFile WaitListFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return fromText(fromCp932(bytes));
}

QString normaliseBand(const QString &band)
{
    QString text = vb::Trim(band);
    if (text.isEmpty())
        return text;
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + u'.';
    return text.left(point + 1);
}

void setCriterion(AlertState &state, const WaitListRecord &record)
{
    state.AlertBand = normaliseBand(record.band);
    state.AlertCall = vb::UCase(vb::Trim(record.call));
    state.AlertCode = vb::UCase(vb::Trim(record.code));
    state.AlertCodeLen = int(state.AlertCode.size());
    state.AlertQth = vb::UCase(vb::Trim(record.qth));
}

void clearCriterion(AlertState &state)
{
    state.AlertBand.clear();
    state.AlertCall.clear();
    state.AlertQth.clear();
    state.AlertCode.clear();
    state.AlertCodeLen = 0;
}

} // namespace qolt
