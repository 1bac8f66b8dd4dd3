#pragma once
// Reads the tables in tests/data/text, written once from what the Windows code-page functions
// answer (tools/texttables). A row is a key (hexadecimal bytes or a UTF-16 unit) followed by the
// expected value; "-" is an empty text, "(...)" and "#" start comments.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

struct TextRow {
    QByteArray key; // as written: hexadecimal digits
    QStringList values; // the remaining fields, comments left out
    int line = 0;

    QByteArray keyBytes() const { return QByteArray::fromHex(key); }
    QString keyText() const { return QChar(char16_t(key.toUInt(nullptr, 16))); }
    // The fields read as UTF-16 units in hexadecimal.
    QString text() const
    {
        QString out;
        for (const QString &unit : values) {
            if (unit != QLatin1String("-"))
                out += QChar(char16_t(unit.toUInt(nullptr, 16)));
        }
        return out;
    }
};

inline QList<TextRow> readTextTable(const char *name)
{
    QList<TextRow> rows;
    QFile file(QStringLiteral(QOLT_TEST_DATA "/text/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QString text = QString::fromLatin1(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        QStringList fields = text.split(u' ', Qt::SkipEmptyParts);
        TextRow row { fields.takeFirst().toLatin1(), {}, line };
        for (const QString &field : fields) {
            if (field.startsWith(u'('))
                break;
            row.values.append(field);
        }
        rows.append(row);
    }
    return rows;
}

// The two bytes of a CP932 pair.
inline QByteArray cp932Bytes(int lead, int trail)
{
    QByteArray bytes;
    bytes.append(char(lead)).append(char(trail));
    return bytes;
}

// Failure messages show texts as their UTF-16 units.
inline std::string unitsOf(const QString &text)
{
    std::string out;
    for (const QChar c : text)
        out += QString::asprintf("%04X ", c.unicode()).toStdString();
    return out.empty() ? "-" : out;
}
