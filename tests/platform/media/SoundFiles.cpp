/*
 * Builds short test sounds. A wave file and a MIDI file are put together byte by byte with
 * little-endian and big-endian helpers and then written out. MP3 and WMA files are made by running
 * gst-launch-1.0 as a child process. A path that cannot be opened for writing leaves no file, so a
 * later open of it fails.
 */
#include "SoundFiles.h"

#include "tests/support/ChildEnds.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cmath>

namespace qolt::test {
namespace {

// Appends the low bytes of value, least significant first. For example, 16 with 2 bytes gives 10
// 00.
void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Appends most significant first. For example, 480 with 2 bytes gives 01 E0.
void appendBe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

void writeWav(const QString &path)
{
    const quint32 rate = 8000;
    QByteArray samples;
    // 8000 samples at 8000 Hz make one second. Each qint16 passes through quint16 so its
    // two's-complement bits reach appendLe unchanged.
    for (quint32 i = 0; i < rate; ++i)
        appendLe(samples, quint16(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    QByteArray wav("RIFF");
    // The RIFF size counts what follows it: 36 header bytes plus 16000 sample bytes, giving 16036.
    appendLe(wav, 36 + quint32(samples.size()), 4);
    wav.append("WAVEfmt ");
    appendLe(wav, 16, 4);
    appendLe(wav, 1, 2); // PCM
    appendLe(wav, 1, 2); // mono
    appendLe(wav, rate, 4);
    appendLe(wav, rate * 2, 4); // bytes per second
    appendLe(wav, 2, 2); // block align
    appendLe(wav, 16, 2); // bits
    wav.append("data");
    appendLe(wav, quint32(samples.size()), 4);
    writeFile(path, wav + samples);
}

void writeMidi(const QString &path)
{
    // 480 ticks a quarter at the default 120 beats a minute: 960 ticks are one second.
    const QByteArray track = QByteArray::fromHex("00903C64" // note on, middle C
                                                 "8740803C00" // 960 ticks later: note off
                                                 "00FF2F00"); // end of track
    QByteArray midi("MThd");
    // The MThd header data is 6 bytes: format, track count and division.
    appendBe(midi, 6, 4);
    appendBe(midi, 0, 2); // format 0
    appendBe(midi, 1, 2); // one track
    appendBe(midi, 480, 2); // ticks a quarter
    midi.append("MTrk");
    // The track data is 13 bytes: 4, then 5, then 4 bytes of events.
    appendBe(midi, quint32(track.size()), 4);
    writeFile(path, midi + track);
}

bool encodeTone(const QString &path, const QString &kind)
{
    // Any kind other than "mp3" gets the WMA pipeline.
    const QString encoder = kind == QLatin1String("mp3") ? QStringLiteral("lamemp3enc")
                                                         : QStringLiteral("avenc_wmav2 ! asfmux");
    // The pipeline is split on blanks into arguments. The location is added afterwards as one
    // argument, so blanks in the path stay in it. 43 buffers × 1024 samples = 44032 samples, about
    // 0.998 s at 44100 Hz.
    QStringList arguments = QStringLiteral("-q audiotestsrc num-buffers=43 ! "
                                           "audio/x-raw,rate=44100 ! audioconvert ! %1 ! filesink")
                                .arg(encoder)
                                .split(QLatin1Char(' '));
    arguments << QStringLiteral("location=") + path;
    QProcess process;
    qolt::test::endWithTest(process);
    process.start(QStringLiteral("gst-launch-1.0"), arguments);
    // After 30 s the encoder is killed and reaped before false is returned.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    // Success needs a normal exit, exit code 0 and a non-empty output file.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && QFile(path).size() > 0;
}

} // namespace qolt::test
