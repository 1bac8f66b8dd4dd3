/*
 * Builds the chime as 16-bit mono PCM samples and wraps them in a RIFF/WAVE header.
 * BuiltInChime::path writes those bytes into a QTemporaryDir and returns the cached path for as
 * long as the file exists. The folder is held by the unique_ptr, so replacing or destroying it
 * removes the folder under QTemporaryDir's default auto-removal.
 */
#include "alerting/sound/BuiltInChime.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

namespace qolt {

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 0.9;

void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray builtInChimeWav()
{
    // Two bell notes (E6, then C6 a little later), each a fundamental with a softer octave,
    // dying away; the sum stays well inside 16 bits.
    struct Note {
        double start, frequency;
    };
    const Note notes[] = { { 0.0, 1318.5 }, { 0.25, 1046.5 } };
    // 0.9 × 22050 gives 19845 samples, which is 39690 bytes of data.
    const int samples = int(kSeconds * kRate);
    QByteArray data;
    data.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / kRate;
        double value = 0;
        for (const Note &note : notes) {
            const double age = t - note.start;
            if (age < 0)
                continue;
            // A 4 ms linear rise avoids a click at each note's start. The decay is e^(-5·age):
            // about 0.29 after 0.25 s.
            const double attack = std::min(1.0, age / 0.004);
            const double decay = std::exp(-age * 5.0);
            const double phase = 2 * std::numbers::pi * note.frequency * age;
            value += attack * decay * (std::sin(phase) + 0.3 * std::sin(2 * phase));
        }
        // Each note peaks below 1.3, so the sum stays under 2.6 and 2.6 × 9000 = 23400 fits in
        // qint16. The cast through quint16 keeps the two's-complement bits for the little-endian
        // write.
        appendLe(data, quint32(quint16(qint16(std::lround(value * 9000)))), 2);
    }

    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8) make the 36, plus the samples.
    appendLe(wav, quint32(36 + data.size()), 4);
    wav.append("WAVEfmt ");
    appendLe(wav, 16, 4); // format block size
    appendLe(wav, 1, 2); // PCM
    appendLe(wav, 1, 2); // mono
    appendLe(wav, kRate, 4);
    appendLe(wav, kRate * 2, 4); // bytes per second
    appendLe(wav, 2, 2); // bytes per frame
    appendLe(wav, 16, 2); // bits per sample
    wav.append("data");
    appendLe(wav, quint32(data.size()), 4);
    wav.append(data);
    return wav;
}

BuiltInChime::BuiltInChime() = default;
BuiltInChime::~BuiltInChime() = default;

QString BuiltInChime::path()
{
    // If the file has vanished, a new folder is made; assigning m_dir drops the old one.
    if (!m_path.isEmpty() && QFile::exists(m_path))
        return m_path;
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return QString();
    const QString path = m_dir->filePath(QStringLiteral("chime.wav"));
    QFile file(path);
    const QByteArray wav = builtInChimeWav();
    // On any failure m_path stays unchanged, so the next call tries again.
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size() || !file.flush())
        return QString();
    m_path = path;
    return m_path;
}

} // namespace qolt
