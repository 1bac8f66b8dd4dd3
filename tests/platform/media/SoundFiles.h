#pragma once
// Sound files made by the tests: a wave file and a MIDI file written as bytes, MP3 and Windows
// Media files encoded with gst-launch-1.0. Each lasts about one second.

#include <QString>

namespace qolt::test {

// One second of a 440 Hz tone, 8 kHz mono 16-bit.
void writeWav(const QString &path);
// One note held for one second.
void writeMidi(const QString &path);
// About one second (43 buffers of 1024 samples at 44.1 kHz) of a tone encoded by GStreamer; "mp3" or "wma".
// False when encoding failed.
bool encodeTone(const QString &path, const QString &kind);

} // namespace qolt::test
