#pragma once
// The built-in chime: the alert sound while no sound file is chosen (setting SpecialSound empty),
// and the one heard when the chosen file cannot be played. It is part of the program: a short
// two-note bell (0.9 s, 22050 Hz, 16-bit mono WAV) made from the program's own samples and written
// once into a private temporary folder, since the media interface plays files by path.
//
// User-interface thread only.

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace qolt {

// The chime as the bytes of a WAV file.
QByteArray builtInChimeWav();

class BuiltInChime
{
public:
    BuiltInChime();
    ~BuiltInChime();

    // The chime's file, written at the first call; "" when no temporary folder can be written.
    QString path();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

} // namespace qolt
