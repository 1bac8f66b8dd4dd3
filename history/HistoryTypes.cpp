#include "history/HistoryTypes.h"

namespace qolt::history {

QString globPattern(const QString &callPattern)
{
    QString out;
    for (const QChar c : callPattern.trimmed().toUpper()) {
        // GLOB's bracket classes are no part of a call pattern: taken as themselves.
        if (c == u'[')
            out += QStringLiteral("[[]");
        else if (c == u']')
            out += QStringLiteral("[]]");
        else
            out += c;
    }
    return out;
}

QString literalPrefix(const QString &callPattern)
{
    QString out;
    for (const QChar c : callPattern.trimmed().toUpper()) {
        if (c == u'*' || c == u'?')
            break;
        out += c;
    }
    return out;
}

} // namespace qolt::history
