#include "posting/PostTexts.h"

#include "platform/text/Cp932.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

#include <QRegularExpression>

namespace qolt::posting {

QString taggedCode(const QString &code)
{
    switch (code.size()) {
    case 4:
        return u"JCC#" + code;
    case 5:
        return u"JCG#" + code;
    case 6:
        return (code.back().isDigit() ? u"AJA#" : u"JCG#") + code;
    default:
        return {};
    }
}

QString siteFrequency(const QString &freq)
{
    const double value = vb::Val(freq);
    if (value >= 1300)
        return freq;
    return vb::Replace(vb::Format(value * 1000, QStringLiteral("###,###.0")), QStringLiteral(","), {});
}

QString boardRemarks(const QString &remarks)
{
    return vb::Replace(vb::Replace(remarks, QStringLiteral("&"), QStringLiteral("＆")), QStringLiteral("="),
        QStringLiteral("＝"));
}

QString postMessage(
    const QString &freq, const QString &shortCall, const QString &taggedCode, const QString &boardRemarks)
{
    QString message;
    for (const QString *part : { &freq, &shortCall, &taggedCode }) {
        if (!part->isEmpty())
            message += *part + u' ';
    }
    return message + boardRemarks;
}

QString jclusterRefusal(const QString &answer)
{
    const QString upper = vb::UCase(answer);
    const qsizetype p = vb::InStr(upper, QStringLiteral("<BR>")) + 4;
    const qsizetype q = vb::InStr(p + 1, upper, QStringLiteral("<INPUT"));
    if (q <= p)
        return {};
    const QString reason = vb::Replace(vb::Mid(upper, p, q - p), QStringLiteral("<BR><BR>"), {});
    return vb::Replace(reason, QStringLiteral("<BR>"), QStringLiteral("\n"));
}

QString postAnswerText(int status, const QByteArray &body)
{
    if (status >= 200 && status < 400)
        return QStringLiteral("送信しました");
    if (status == 0)
        return QStringLiteral("送信できませんでした：サイトから応答がありません");
    // The site's own words, without its markup, cut to what the status bar shows.
    QString text = fromCp932(body);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text = text.simplified().left(80);
    return QStringLiteral("サイトが受け付けませんでした（%1）%2")
        .arg(status)
        .arg(text.isEmpty() ? QString() : u' ' + text);
}

} // namespace qolt::posting
