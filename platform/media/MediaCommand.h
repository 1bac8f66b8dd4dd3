#pragma once
// One command string of the media interface cut into its parts.
//
// Form: <verb> <device> [<words>...]. Blanks between the parts may be repeated ("close  cdaudio").
// The device is "cdaudio" (any case), a name in double quotes, or else a file path. Paths on this
// system may hold blanks, so a file device runs to the end of the command, except that "status"
// takes its last word ("mode") as the item asked for.

#include <QString>
#include <QStringList>

namespace qolt {

struct MediaCommand {
    QString verb; // lower case: "open", "play", "stop", "close", "status", "set"
    QString device; // as written, quotes removed
    QStringList words; // lower case, what follows the device
    bool isCd = false; // the device is the audio CD

    static MediaCommand parse(const QString &command);
};

} // namespace qolt
