/*
 * Stores the log file list and the by-mode switch in the AwardLog section. A long list is written
 * as CP932 pieces under Files, Files2 and so on. It is read back by joining the values in order
 * until one is missing or empty.
 */
#include "awards/AwardLogSettings.h"

#include "platform/text/Cp932.h"
#include "settings/IniStore.h"

namespace qolt::awards {

namespace {

QString filesKey(int index)
{
    return index == 1 ? QStringLiteral("Files") : QStringLiteral("Files%1").arg(index);
}

// The joined list cut into values that each fit the store, at a "|" where one fits.
QStringList chunks(const QString &joined)
{
    QStringList values;
    QByteArray rest = toCp932(joined);
    while (!rest.isEmpty()) {
        QByteArray piece = cp932CutBytes(rest, IniStore::kMaxValueBytes);
        // When more text follows, the piece is cut back to end just after its last "|", so a path
        // is split only when no bar fits. readLogFiles joins the values directly, so the text
        // rejoins either way.
        if (piece.size() < rest.size()) {
            const qsizetype bar = piece.lastIndexOf('|');
            if (bar > 0)
                piece.truncate(bar + 1);
        }
        values.append(fromCp932(piece));
        rest.remove(0, piece.size());
    }
    return values;
}

} // namespace

QStringList readLogFiles(const IniStore &ini)
{
    QString joined;
    for (int i = 1;; ++i) {
        const std::optional<QString> value = ini.readOptional(kAwardLogSection, filesKey(i));
        if (!value || value->isEmpty())
            break;
        joined += *value;
    }
    QStringList paths;
    for (const QString &path : joined.split(u'|'))
        if (!path.trimmed().isEmpty())
            paths.append(path.trimmed());
    return paths;
}

void writeLogFiles(IniStore &ini, const QStringList &paths)
{
    const QStringList values = chunks(paths.join(u'|'));
    int i = 1;
    for (const QString &value : values)
        ini.write(kAwardLogSection, filesKey(i++), value);
    // An empty value ends the list; clear what a longer list left behind.
    for (;; ++i) {
        const std::optional<QString> old = ini.readOptional(kAwardLogSection, filesKey(i));
        // The key right after the last written one is always cleared, as the end mark. Older
        // values beyond it are cleared until a key is missing or already empty. Example: three old
        // values and one new: Files is written, Files2 and Files3 are cleared, and the missing
        // Files4 ends the loop.
        if (i > values.size() + 1 && (!old || old->isEmpty()))
            break;
        ini.write(kAwardLogSection, filesKey(i), QString());
    }
}

bool readByMode(const IniStore &ini)
{
    // Only "1" turns the switch on; a missing key reads as "0".
    return ini.read(kAwardLogSection, QStringLiteral("ByMode"), QStringLiteral("0")) == u"1";
}

void writeByMode(IniStore &ini, bool byMode)
{
    ini.write(kAwardLogSection, QStringLiteral("ByMode"), byMode ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt::awards
