// The alert pop-up QOLTMSG and the program's alert outputs: text and caption, topmost, position
// keys, the replay of the special sound while the pop-up is open, closing by Enter, Esc or the
// label, and what closing resets. Sounds play in real time into GStreamer's fakesink.
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "platform/channel/MessageChannel.h"
#include "platform/desktop/Twips.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"

#include "SoundFiles.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qolt;
using namespace std::chrono_literals;

namespace {

class AlertPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        context = std::make_unique<AppContext>(dir.path());
        wav = dir.filePath(QStringLiteral("alert.wav"));
        test::writeWav(wav);
        context->sound.SpecialSound = wav;
        context->sound.CDSound = false;
    }
    QString stored(const QString &section, const QString &key)
    {
        return context->ini.read(section, key, section);
    }
    void store(const QString &section, const QString &key, const QString &value)
    {
        context->ini.write(section, key, value);
    }
    // An open pop-up, as the alert delivery opens it: AlertShowing 1, the sound started.
    QPointer<QOLTMSG> openPopup(const QString &text = QStringLiteral("12:34 JA1ABC 7.0235 CW TOKYO"),
        const QString &title = QStringLiteral("JA1ABC 7.0235"))
    {
        context->alert.AlertShowing = 1;
        QPointer<QOLTMSG> popup = new QOLTMSG(*context, player);
        popup->showAlert(text, title);
        player.PlaySoundFile(wav);
        return popup;
    }
    static void unloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QString wav;
    // The drive path names no drive, as on a machine without one.
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
    QStringList messages;
    SoundPlayer player { media, [this](const QString &text) { messages << text; } };
};

} // namespace

TEST_F(AlertPopupTest, ShowsTheLinesAndTitleOnTopAtItsStoredPlace)
{
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop"), QStringLiteral("1500"));
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft"), QStringLiteral("3000"));
    QPointer<QOLTMSG> popup
        = openPopup(QStringLiteral("line one\r\nline two"), QStringLiteral("JA1ABC 7.0235"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("JA1ABC 7.0235"));
    EXPECT_EQ(popup->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
        QStringLiteral("line one\nline two"));
    EXPECT_EQ(popup->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
        QStringLiteral("Esc でｻｳﾝﾄﾞｽﾄｯﾌﾟします"));
    EXPECT_EQ(popup->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 5000);
    EXPECT_EQ(popup->pos(), QPoint(200, 100));

    popup->move(30, 40);
    popup->close();
    unloaded();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop")), QString::number(toTwips(40)));
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft")), QString::number(toTwips(30)));
}

TEST_F(AlertPopupTest, PlaceOffTheScreenGivesTheDefault)
{
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop"), QStringLiteral("-600"));
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft"), QStringLiteral("900000"));
    QOLTMSG popup(*context, player);
    EXPECT_EQ(popup.pos(), QPoint(toPixels(QOLTMSG::kDefaultLeft), toPixels(QOLTMSG::kDefaultTop)));
}

TEST_F(AlertPopupTest, FileSoundRepeatsWhileOpenAndStopsWithIt)
{
    QPointer<QOLTMSG> popup = openPopup();
    popup->setReplayInterval(100);
    ASSERT_TRUE(popup->replayRunning());
    // The one-second sound has ended long since; only the replay can make it sound now.
    QTest::qWait(1600);
    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(wav) == u"PLAYING"; }, 2s));
    QTest::qWait(1200);
    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(wav) == u"PLAYING"; }, 2s));

    popup->close();
    unloaded();
    EXPECT_EQ(player.SoundOpen(), 0);
    EXPECT_EQ(player.SoundStatus(wav), u"");
    EXPECT_EQ(context->alert.AlertShowing, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(AlertPopupTest, CdTrackAsAlertSoundIsNotRestarted)
{
    context->sound.CDSound = true;
    QPointer<QOLTMSG> popup = openPopup(); // a file sounding as well: the pop-up leaves it alone
    EXPECT_FALSE(popup->replayRunning());
    popup->setReplayInterval(100);
    EXPECT_FALSE(popup->replayRunning());
    QTest::qWait(1600);
    EXPECT_EQ(player.SoundStatus(wav), u"STOPPED");
    popup->close();
    unloaded();
    EXPECT_EQ(context->alert.AlertShowing, 0);
}

TEST_F(AlertPopupTest, EnterEscOrTheLabelClosesAndResets)
{
    const std::pair<const char *, std::function<void(QOLTMSG &)>> ways[] = {
        { "Enter on the window", [](QOLTMSG &p) { QTest::keyClick(&p, Qt::Key_Return); } },
        { "keypad Enter on the window", [](QOLTMSG &p) { QTest::keyClick(&p, Qt::Key_Enter); } },
        { "Esc on the window", [](QOLTMSG &p) { QTest::keyClick(&p, Qt::Key_Escape); } },
        { "Enter in Text1",
            [](QOLTMSG &p) {
                QTest::keyClick(p.findChild<QPlainTextEdit *>(QStringLiteral("Text1")), Qt::Key_Return);
            } },
        { "Esc in Text1",
            [](QOLTMSG &p) {
                QTest::keyClick(p.findChild<QPlainTextEdit *>(QStringLiteral("Text1")), Qt::Key_Escape);
            } },
        { "click on Label2",
            [](QOLTMSG &p) {
                QTest::mouseClick(p.findChild<QLabel *>(QStringLiteral("Label2")), Qt::LeftButton);
            } },
    };
    for (const auto &[name, closeIt] : ways) {
        QPointer<QOLTMSG> popup = openPopup();
        ASSERT_EQ(player.SoundOpen(), 1) << name;
        closeIt(*popup);
        unloaded();
        EXPECT_TRUE(popup.isNull()) << name;
        EXPECT_EQ(player.SoundOpen(), 0) << name;
        EXPECT_EQ(context->alert.AlertShowing, 0) << name;
        EXPECT_NE(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop")), QStringLiteral("WWWPOS"))
            << name;
    }
    // Other keys leave it open.
    QPointer<QOLTMSG> popup = openPopup();
    QTest::keyClick(popup.data(), Qt::Key_A);
    unloaded();
    EXPECT_FALSE(popup.isNull());
    delete popup.data();
}

TEST_F(AlertPopupTest, SoundAlertOfAScanOpensOnePopupAndPlaysTheSpecialSound)
{
    // The scan's delivery through the program's outputs: kind "Sound" on a J-Cluster page.
    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(QStringLiteral("JCLUSTER")));
    grid.setTextMatrix(1, 0, QStringLiteral("08/05 12:34"));
    grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
    grid.setTextMatrix(1, 5, QStringLiteral("CW"));
    context->grids.add(QStringLiteral("JCLUSTER"), &grid);
    context->alert.AlertKind = QStringLiteral("Sound");
    context->alert.AlertBand = QStringLiteral("7.");

    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(*context, channel, desktop);
    WindowAlertOutputs outputs(*context, player, notifier, desktop);
    SpotMatcher matcher(
        context->alert, context->grids, outputs, context->homeFile(QStringLiteral("MachiList.txt")));

    matcher.MatchSpots(QStringLiteral("JCLUSTER"), 1);
    QPointer<QOLTMSG> first = outputs.popup();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("JA1ABC 7.0235"));
    EXPECT_EQ(first->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
        QStringLiteral("12:34 JA1ABC 7.0235 CW  "));
    EXPECT_EQ(context->alert.AlertShowing, 1);
    EXPECT_EQ(player.SoundDevice(), wav);
    EXPECT_EQ(player.SoundStatus(wav), u"PLAYING");

    // A second hit while it is open takes the same pop-up.
    grid.setTextMatrix(1, 2, QStringLiteral("JA2XYZ"));
    context->alert.AlertText.clear();
    matcher.MatchSpots(QStringLiteral("JCLUSTER"), 1);
    EXPECT_EQ(outputs.popup(), first.data());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("JA2XYZ 7.0235"));

    outputs.closePopup();
    unloaded();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(context->alert.AlertShowing, 0);
    EXPECT_EQ(player.SoundOpen(), 0);
}

TEST_F(AlertPopupTest, OutputsLogAndMessage)
{
    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(*context, channel, desktop);
    WindowAlertOutputs outputs(*context, player, notifier, desktop);
    outputs.appendLog(QStringLiteral("12:34 JA1ABC\r\n12:35 JA2XYZ"));
    QFile log(context->homeFile(QStringLiteral("hlt_dat.TXT")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith("JST--> 12:34 JA1ABC , 12:35 JA2XYZ\r\n"));

    outputs.showMessage(QStringLiteral("MachiList Error"));
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(desktop.calls.last().text, QStringLiteral("MachiList Error"));
    EXPECT_EQ(desktop.calls.last().caption, QStringLiteral("QOLT"));
}
