/*
 * Tests Media, which runs text commands on sound devices. MediaCommand::parse splits a command
 * into verb, device and words. Media::send runs the command, returns a MediaError code and, for
 * status, writes an answer. Test files are made with SoundFiles in a fresh temporary folder and
 * used by their paths as device names, while cdaudio is driven against a drive path that names no
 * drive. Output goes to fakesink, which still plays in real time, so tests wait in the event loop
 * until the mode reads "stopped".
 */
#include "platform/media/Media.h"
#include "platform/media/MediaCommand.h"
#include "platform/media/MediaError.h"

#include "SoundFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace std::chrono_literals;

namespace {

// Asks "status <device> mode". Any nonzero code gives "(failed)", so a device that is not open is
// told apart from a success that wrote no answer, which leaves "(none)".
QString modeOf(Media &media, const QString &device)
{
    QString mode = QStringLiteral("(none)");
    if (media.send(QStringLiteral("status ") + device + QStringLiteral(" mode"), &mode) != 0)
        return QStringLiteral("(failed)");
    return mode;
}

class MediaTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder and its own Media object.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Plays in real time into nothing; the drive path names no drive.
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
};

} // namespace

TEST(MediaCommandTest, CutsCommandsIntoVerbDeviceAndWords)
{
    struct Case {
        const char *command;
        const char *verb;
        const char *device;
        QStringList words;
        bool isCd;
    };
    // The cases fix the parsing rules. Verbs, "cdaudio" and trailing words come out lowercased,
    // while paths keep their case. A path with blanks is one device whether quoted or not, so in
    // "status /home/op/My Sounds/arrive.wav mode" only "mode" is a word. A double blank is one
    // separator. isCd is set only for cdaudio, and "open " gives an empty device.
    const Case cases[] = {
        { "close  cdaudio", "close", "cdaudio", {}, true },
        { "STATUS CDAUDIO NUMBER OF TRACKS", "status", "cdaudio", { "number", "of", "tracks" }, true },
        { "play cdaudio from 3", "play", "cdaudio", { "from", "3" }, true },
        { "open /home/op/My Sounds/arrive.wav", "open", "/home/op/My Sounds/arrive.wav", {}, false },
        { "status /home/op/My Sounds/arrive.wav mode", "status", "/home/op/My Sounds/arrive.wav", { "mode" },
            false },
        { "open \"/tmp/a b.mid\"", "open", "/tmp/a b.mid", {}, false },
        { "status \"/tmp/a b.mid\" MODE", "status", "/tmp/a b.mid", { "mode" }, false },
        { "open ", "open", "", {}, false },
    };
    for (const Case &c : cases) {
        const MediaCommand parsed = MediaCommand::parse(QString::fromUtf8(c.command));
        EXPECT_EQ(parsed.verb, QString::fromUtf8(c.verb)) << c.command;
        EXPECT_EQ(parsed.device, QString::fromUtf8(c.device)) << c.command;
        EXPECT_EQ(parsed.words, c.words) << c.command;
        EXPECT_EQ(parsed.isCd, c.isCd) << c.command;
    }
}

TEST_F(MediaTest, FilesOfEveryKindPlayForTheirLengthThenReadStopped)
{
    test::writeWav(file(QStringLiteral("tone.wav")));
    test::writeMidi(file(QStringLiteral("note.mid")));
    ASSERT_TRUE(test::encodeTone(file(QStringLiteral("tone.mp3")), QStringLiteral("mp3")));
    ASSERT_TRUE(test::encodeTone(file(QStringLiteral("tone.wma")), QStringLiteral("wma")));

    // One Media object opens, plays to the end and closes each kind in turn, so closing must leave
    // it ready for the next file.
    for (const char *name : { "tone.wav", "tone.mp3", "tone.wma", "note.mid" }) {
        SCOPED_TRACE(name);
        const QString device = file(QString::fromUtf8(name));
        ASSERT_EQ(media.send(QStringLiteral("open ") + device), MediaOk);
        // A freshly opened file reads "stopped" before any play.
        EXPECT_EQ(modeOf(media, device), u"stopped");

        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(media.send(QStringLiteral("play ") + device), MediaOk);
        EXPECT_EQ(modeOf(media, device), u"playing");
        // Waits up to 15 s for the roughly one-second sound to end by itself.
        EXPECT_TRUE(test::waitFor([&] { return modeOf(media, device) == u"stopped"; }, 15s));
        // The output keeps the clock: a one-second sound is not over at once.
        EXPECT_GE(clock.elapsed(), 700);

        EXPECT_EQ(media.send(QStringLiteral("close ") + device), MediaOk);
        // Once closed, the path is no longer a device, so the status query fails.
        EXPECT_EQ(modeOf(media, device), u"(failed)");
    }
}

TEST_F(MediaTest, AFinishedSoundStaysOpenAndPlaysAgain)
{
    const QString device = file(QStringLiteral("tone.wav"));
    test::writeWav(device);
    ASSERT_EQ(media.send(QStringLiteral("open ") + device), MediaOk);
    ASSERT_EQ(media.send(QStringLiteral("play ") + device), MediaOk);
    ASSERT_TRUE(test::waitFor([&] { return modeOf(media, device) == u"stopped"; }, 15s));

    // A sound that played to its end plays again without being reopened.
    ASSERT_EQ(media.send(QStringLiteral("play ") + device), MediaOk);
    EXPECT_EQ(modeOf(media, device), u"playing");
    EXPECT_TRUE(test::waitFor([&] { return modeOf(media, device) == u"stopped"; }, 15s));

    ASSERT_EQ(media.send(QStringLiteral("play ") + device), MediaOk);
    // Stopping takes effect at once: the mode reads "stopped" with no wait.
    EXPECT_EQ(media.send(QStringLiteral("stop ") + device), MediaOk);
    EXPECT_EQ(modeOf(media, device), u"stopped");
}

TEST_F(MediaTest, APathWithBlanksIsItsOwnDeviceName)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("My Sounds")));
    // Blanks are in both the folder name and the file name, and every command uses the path
    // unquoted.
    const QString device = file(QStringLiteral("My Sounds/arrive now.wav"));
    test::writeWav(device);
    ASSERT_EQ(media.send(QStringLiteral("open ") + device), MediaOk);
    EXPECT_EQ(media.send(QStringLiteral("play ") + device), MediaOk);
    EXPECT_EQ(modeOf(media, device), u"playing");
    EXPECT_EQ(media.send(QStringLiteral("close ") + device), MediaOk);
}

TEST_F(MediaTest, OpenRefusesWhatItCannotPlay)
{
    test::writeWav(file(QStringLiteral("tone.wav")));
    // A sound GStreamer could decode, but of a kind the interface has no driver for.
    QFile::copy(file(QStringLiteral("tone.wav")), file(QStringLiteral("tone.ogg")));
    // Text under a .wav name has a kind Media has a driver for, but contents that are no sound,
    // which gives MediaBadFile.
    QFile text(file(QStringLiteral("notes.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no sound at all\r\n");
    text.close();

    struct Case {
        QString command;
        int error;
    };
    // A missing file, an empty device, and play or close on a path never opened each have their
    // own code. An unknown verb gives MediaUnknownCommand even on a real file, and so does an
    // empty command.
    const Case cases[] = {
        { QStringLiteral("open ") + file(QStringLiteral("missing.wav")), MediaFileNotFound },
        { QStringLiteral("open ") + file(QStringLiteral("tone.ogg")), MediaNoDriver },
        { QStringLiteral("open ") + file(QStringLiteral("notes.wav")), MediaBadFile },
        { QStringLiteral("open "), MediaUnknownDevice },
        { QStringLiteral("play ") + file(QStringLiteral("tone.wav")), MediaUnknownDevice },
        { QStringLiteral("close ") + file(QStringLiteral("tone.wav")), MediaUnknownDevice },
        { QStringLiteral("rewind ") + file(QStringLiteral("tone.wav")), MediaUnknownCommand },
        { QString(), MediaUnknownCommand },
    };
    for (const Case &c : cases)
        EXPECT_EQ(media.send(c.command), c.error) << c.command.toStdString();

    const QString device = file(QStringLiteral("tone.wav"));
    ASSERT_EQ(media.send(QStringLiteral("open ") + device), MediaOk);
    // Opening an already open device is refused instead of opening it twice.
    EXPECT_EQ(media.send(QStringLiteral("open ") + device), MediaAlreadyOpen);
    // "length" is not accepted as a status item for this file.
    EXPECT_EQ(media.send(QStringLiteral("status ") + device + QStringLiteral(" length")), MediaBadParameter);
    // A failed status must leave the answer string as it was.
    QString answer = QStringLiteral("untouched");
    EXPECT_NE(
        media.send(
            QStringLiteral("status ") + file(QStringLiteral("other.wav")) + QStringLiteral(" mode"), &answer),
        MediaOk);
    EXPECT_EQ(answer, u"untouched");
}

TEST_F(MediaTest, CdCommandsFailWithoutADriveButOpenAndCloseCleanly)
{
    // Before it is opened, cdaudio is unknown, just as a file is.
    EXPECT_EQ(media.send(QStringLiteral("status cdaudio number of tracks")), MediaUnknownDevice);
    // Opening cdaudio succeeds even though there is no drive. The missing disc only shows on
    // commands that need one.
    ASSERT_EQ(media.send(QStringLiteral("open cdaudio")), MediaOk);
    EXPECT_EQ(media.send(QStringLiteral("set cdaudio time format tmsf")), MediaOk);

    QString answer;
    EXPECT_EQ(media.send(QStringLiteral("status cdaudio number of tracks"), &answer), MediaNoMedia);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(media.send(QStringLiteral("play cdaudio from 1")), MediaNoMedia);
    // A non-numeric start gives MediaOutOfRange, not MediaNoMedia, so the argument is checked
    // before the disc.
    EXPECT_EQ(media.send(QStringLiteral("play cdaudio from x")), MediaOutOfRange);
    // The mode can still be read without a disc, and it is "stopped".
    EXPECT_EQ(media.send(QStringLiteral("status cdaudio mode"), &answer), MediaOk);
    EXPECT_EQ(answer, u"stopped");

    EXPECT_EQ(media.send(QStringLiteral("stop cdaudio")), MediaOk);
    // The double blank in close still names cdaudio. After it, stop finds no open device.
    EXPECT_EQ(media.send(QStringLiteral("close  cdaudio")), MediaOk);
    EXPECT_EQ(media.send(QStringLiteral("stop cdaudio")), MediaUnknownDevice);
}
