#pragma once
// Reads a form body or query the way the sites do: pairs split at "&" and "=", then each key and
// value percent-decoded and read as CP932. Lists the pairs in order.

#include "platform/text/Cp932.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <ostream>

inline QList<QPair<QString, QString>> formFields(const QByteArray &data)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &pair : data.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.append({ qolt::fromCp932(QByteArray::fromPercentEncoding(key)),
            qolt::fromCp932(QByteArray::fromPercentEncoding(value)) });
    }
    return fields;
}

inline QStringList formKeys(const QByteArray &data)
{
    QStringList keys;
    for (const auto &field : formFields(data))
        keys.append(field.first);
    return keys;
}

inline QString formField(const QByteArray &data, const QString &key)
{
    for (const auto &field : formFields(data)) {
        if (field.first == key)
            return field.second;
    }
    return QStringLiteral("<missing>");
}

// The text a site reads when it decodes the whole request at once.
inline QString decodedText(const QByteArray &data)
{
    return qolt::fromCp932(QByteArray::fromPercentEncoding(data));
}

// Failure messages show texts as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
