/*
 * Tests SoundPlayer through a Media that plays into a fakesink and names a CD drive path that does
 * not exist. Every user message the player reports through its callback is collected for checking.
 * The file cases read state through SoundOpen, SoundDevice and SoundStatus; the status is PLAYING,
 * STOPPED, or an empty string for a path that is not open. The CD case checks the messages and the
 * KARA value returned when no disc is found.
 */
#include "alerting/sound/SoundPlayer.h"

#include "SoundFiles.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace std::chrono_literals;

namespace {

// Expected for an empty path or a name that fails the sound-file name test.
const QString kNoSoundFile = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙの指定がありません");
// Expected for a name that passes the name test but cannot be opened or played.
const QString kCannotOpen = QStringLiteral("ｻｳﾝﾄﾞﾃﾞﾊﾞｲｽが開けません");

class SoundPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        test::writeWav(file(QStringLiteral("arrive.wav")));
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Plays in real time into nothing; the drive path names no drive, as on a machine without one.
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
    QStringList messages;
    // player is declared last, so media and messages, which it uses, are built before it and
    // outlive it.
    SoundPlayer player { media, [this](const QString &text) { messages << text; } };
};

} // namespace

// Opening sets SoundOpen to 1 and SoundDevice to the path; the wait allows up to 15 s for STOPPED,
// and only CloseSoundFile clears all three values.
TEST_F(SoundPlayerTest, AOneSecondWaveReadsPlayingThenStopped)
{
    const QString path = file(QStringLiteral("arrive.wav"));
    player.PlaySoundFile(path);
    EXPECT_EQ(player.SoundOpen(), 1);
    EXPECT_EQ(player.SoundDevice(), path);
    EXPECT_EQ(player.SoundStatus(player.SoundDevice()), u"PLAYING");

    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(path) == u"STOPPED"; }, 15s));
    // A finished sound stays open until the next sound or an explicit close.
    EXPECT_EQ(player.SoundOpen(), 1);
    EXPECT_EQ(player.SoundDevice(), path);

    player.CloseSoundFile();
    EXPECT_EQ(player.SoundOpen(), 0);
    EXPECT_EQ(player.SoundDevice(), u"");
    EXPECT_EQ(player.SoundStatus(path), u"");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(SoundPlayerTest, MpegWindowsMediaMidiAndLowerCaseNamesPlay)
{
    test::writeMidi(file(QStringLiteral("Alert.MID")));
    ASSERT_TRUE(test::encodeTone(file(QStringLiteral("alert.mp3")), QStringLiteral("mp3")));
    ASSERT_TRUE(test::encodeTone(file(QStringLiteral("alert.Wma")), QStringLiteral("wma")));

    // Each play closes the sound before it, so the open count stays 1 through the loop; the names
    // mix case because the extension test ignores case.
    for (const char *name : { "alert.mp3", "alert.Wma", "Alert.MID", "arrive.wav" }) {
        SCOPED_TRACE(name);
        const QString path = file(QString::fromUtf8(name));
        player.PlaySoundFile(path);
        ASSERT_EQ(player.SoundOpen(), 1);
        EXPECT_EQ(player.SoundStatus(path), u"PLAYING");
        EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(path) == u"STOPPED"; }, 15s));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(SoundPlayerTest, ASecondSoundClosesTheFirst)
{
    const QString first = file(QStringLiteral("arrive.wav"));
    const QString second = file(QStringLiteral("alert.wav"));
    test::writeWav(second);

    player.PlaySoundFile(first);
    player.PlaySoundFile(second);
    EXPECT_EQ(player.SoundDevice(), second);
    // The closed first file reads as empty, not STOPPED.
    EXPECT_EQ(player.SoundStatus(first), u"");
    EXPECT_EQ(player.SoundStatus(second), u"PLAYING");

    // The same file twice: closed and opened again, not refused as already open.
    player.PlaySoundFile(second);
    EXPECT_EQ(player.SoundStatus(second), u"PLAYING");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(SoundPlayerTest, RefusedFilesTellTheUserAndLeaveNothingOpen)
{
    // An .ogg in a folder named MY.WAVES passes the name test (it holds ".WAV") and then fails to
    // open: the interface has no player for .ogg.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("MY.WAVES")));
    const QString ogg = file(QStringLiteral("MY.WAVES/alert.ogg"));
    QFile::copy(file(QStringLiteral("arrive.wav")), ogg);
    QFile text(file(QStringLiteral("notes.wav")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound\r\n");
    text.close();

    struct Case {
        QString path;
        QString message;
    };
    // readme.txt fails the name test; the .ogg, the missing file and the text file pass it and
    // fail on open.
    const Case cases[] = {
        { QString(), kNoSoundFile },
        { file(QStringLiteral("readme.txt")), kNoSoundFile },
        { ogg, kCannotOpen },
        { file(QStringLiteral("missing.wav")), kCannotOpen },
        { file(QStringLiteral("notes.wav")), kCannotOpen },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case starts with arrive.wav playing, to show that a refused file still closes it.
        player.PlaySoundFile(file(QStringLiteral("arrive.wav")));
        ASSERT_EQ(player.SoundOpen(), 1);
        messages.clear();

        player.PlaySoundFile(c.path);
        EXPECT_EQ(messages, QStringList { c.message });
        EXPECT_EQ(player.SoundOpen(), 0);
        EXPECT_EQ(player.SoundDevice(), u"");
        // The sound that was playing is closed too.
        EXPECT_EQ(player.SoundStatus(file(QStringLiteral("arrive.wav"))), u"");
    }
}

// ShortPath gives the path unchanged when the file exists, and an empty string for a missing file
// or an empty path.
TEST_F(SoundPlayerTest, ShortPathIsThePathWhenItExists)
{
    EXPECT_EQ(SoundPlayer::ShortPath(file(QStringLiteral("arrive.wav"))), file(QStringLiteral("arrive.wav")));
    EXPECT_EQ(SoundPlayer::ShortPath(file(QStringLiteral("gone.wav"))), u"");
    EXPECT_EQ(SoundPlayer::ShortPath(QString()), u"");
}

TEST_F(SoundPlayerTest, WithoutACdTheUserIsAskedToInsertOne)
{
    // The drive path does not exist, so counting tracks fails, returns KARA and asks for a disc.
    EXPECT_EQ(player.CdTrackCount(), u"KARA");
    EXPECT_EQ(messages, QStringList { QStringLiteral("音楽CDをSetしてください") });

    messages.clear();
    player.PlayCdTrack(QStringLiteral("1"));
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("音楽CDがSetされていないのでは？\r\nもしくはトラック番号不正かも知れません") });

    // The device was closed after each failure: the next count starts clean and fails the same way.
    messages.clear();
    // StopCd with nothing open shows no message.
    player.StopCd();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(player.CdTrackCount(), u"KARA");
    EXPECT_EQ(messages.size(), 1);
}
