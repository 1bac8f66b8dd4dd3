/*
 * Cuts a command into verb, device and words. The verb ends at the first blank. The device is a
 * quoted name, "cdaudio", or else the rest of the line; for status, the last word is split off as
 * the item.
 */
#include "platform/media/MediaCommand.h"

namespace qolt {
namespace {

const QString kCdAudio = QStringLiteral("cdaudio");

QStringList lowerWords(const QString &text)
{
    // Empty parts are skipped, so repeated blanks do no harm: "time  format tmsf" gives three
    // words.
    return text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

MediaCommand MediaCommand::parse(const QString &command)
{
    MediaCommand c;
    const QString text = command.trimmed();
    const qsizetype verbEnd = text.indexOf(QLatin1Char(' '));
    c.verb = (verbEnd < 0 ? text : text.left(verbEnd)).toLower();
    // A verb alone, like "close", leaves the device empty.
    if (verbEnd < 0)
        return c;
    const QString rest = text.mid(verbEnd + 1).trimmed();

    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        if (close < 0) {
            // An unclosed quote: the device runs to the end and no words are taken.
            c.device = rest.mid(1);
            return c;
        }
        c.device = rest.mid(1, close - 1);
        c.words = lowerWords(rest.mid(close + 1));
    } else {
        const qsizetype firstEnd = rest.indexOf(QLatin1Char(' '));
        const QString first = firstEnd < 0 ? rest : rest.left(firstEnd);
        if (first.compare(kCdAudio, Qt::CaseInsensitive) == 0) {
            c.device = kCdAudio;
            c.words = lowerWords(firstEnd < 0 ? QString() : rest.mid(firstEnd + 1));
        } else if (c.verb == QLatin1String("status") && firstEnd >= 0) {
            // "status /home/a/My Song.wav mode" gives the device "/home/a/My Song.wav" and the
            // words {"mode"}.
            const qsizetype lastStart = rest.lastIndexOf(QLatin1Char(' '));
            c.device = rest.left(lastStart).trimmed();
            c.words = lowerWords(rest.mid(lastStart + 1));
        } else {
            c.device = rest;
        }
    }
    // Checked again so that a quoted "CDAUDIO" also counts as the CD.
    c.isCd = c.device.compare(kCdAudio, Qt::CaseInsensitive) == 0;
    return c;
}

} // namespace qolt
