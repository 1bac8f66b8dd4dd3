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

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <functional>

using namespace qolt;
using namespace std::chrono_literals;

namespace {

class AlertPopupTest : public ::testing::Test
{
protected:
    // Each test gets a fresh context in its own folder and a WAV written there as the special
    // sound. CDSound is off, so the file plays.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        context = std::make_unique<AppContext>(dir.path());
        wav = dir.filePath(QStringLiteral("alert.wav"));
        test::writeWav(wav);
        context->sound.SpecialSound = wav;
        context->sound.CDSound = false;
    }
    // Reads with the section name as the default, so a result equal to "WWWPOS" means the key was
    // never written.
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
        // AlertShowing is set as the delivery sets it; every close path is expected to reset it to
        // 0.
        context->alert.AlertShowing = 1;
        // The popup has no parent and is held only by a QPointer. Closing deletes it later, and
        // the pointer turns null once unloaded() has run.
        QPointer<QOLTMSG> popup = new QOLTMSG(*context, player);
        popup->showAlert(text, title);
        player.PlaySoundFile(wav);
        return popup;
    }
    // Runs pending deleteLater calls without an event loop, so a closed popup is really destroyed
    // before the checks.
    static void unloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    QString wav;
    // The drive path names no drive, as on a machine without one.
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
    // The player reports its errors here; most tests expect this list to stay empty.
    QStringList messages;
    // Declared after media and messages, which its constructor uses.
    SoundPlayer player { media, [this](const QString &text) { messages << text; } };
};

} // namespace

TEST_F(AlertPopupTest, ShowsTheLinesAndTitleOnTopAtItsStoredPlace)
{
    // Stored places are in twips. Left 3000 and top 1500 become pixel 200 and 100 below, which
    // works out to 15 twips per pixel.
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop"), QStringLiteral("1500"));
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft"), QStringLiteral("3000"));
    QPointer<QOLTMSG> popup
        = openPopup(QStringLiteral("line one\r\nline two"), QStringLiteral("JA1ABC 7.0235"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("JA1ABC 7.0235"));
    // The CRLF in the text shows as a single newline in Text1.
    EXPECT_EQ(popup->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
        QStringLiteral("line one\nline two"));
    EXPECT_EQ(popup->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
        QStringLiteral("Esc でｻｳﾝﾄﾞｽﾄｯﾌﾟします"));
    // Timer1 is expected at 5000 ms.
    EXPECT_EQ(popup->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 5000);
    EXPECT_EQ(popup->pos(), QPoint(200, 100));

    // Closing stores the current place, converted back with toTwips.
    popup->move(30, 40);
    popup->close();
    unloaded();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop")), QString::number(toTwips(40)));
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft")), QString::number(toTwips(30)));
}

TEST_F(AlertPopupTest, PlaceOffTheScreenGivesTheDefault)
{
    // A negative top and a far-off left put the window off the screen, so the stored place is
    // ignored.
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop"), QStringLiteral("-600"));
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft"), QStringLiteral("900000"));
    // The place is applied at construction, before any showAlert.
    QOLTMSG popup(*context, player);
    EXPECT_EQ(popup.pos(), QPoint(toPixels(QOLTMSG::kDefaultLeft), toPixels(QOLTMSG::kDefaultTop)));
}

TEST_F(AlertPopupTest, FileSoundRepeatsWhileOpenAndStopsWithIt)
{
    QPointer<QOLTMSG> popup = openPopup();
    // A 100 ms replay interval stands in for the real one, to keep the test short.
    popup->setReplayInterval(100);
    ASSERT_TRUE(popup->replayRunning());
    // The one-second sound has ended long since; only the replay can make it sound now.
    QTest::qWait(1600);
    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(wav) == u"PLAYING"; }, 2s));
    QTest::qWait(1200);
    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(wav) == u"PLAYING"; }, 2s));

    // Closing must stop and release the sound, clear its status, reset AlertShowing and raise no
    // player error.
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
    // With the CD track as the alert sound, no replay starts, and setting an interval does not
    // start one either.
    EXPECT_FALSE(popup->replayRunning());
    popup->setReplayInterval(100);
    EXPECT_FALSE(popup->replayRunning());
    QTest::qWait(1600);
    // The file was started by hand in openPopup; it plays once and is left stopped, never
    // restarted.
    EXPECT_EQ(player.SoundStatus(wav), u"STOPPED");
    popup->close();
    unloaded();
    EXPECT_EQ(context->alert.AlertShowing, 0);
}

TEST_F(AlertPopupTest, EnterEscOrAClickAnywhereClosesAndResets)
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
        { "click on the lines",
            [](QOLTMSG &p) {
                QTest::mouseClick(
                    p.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->viewport(), Qt::LeftButton);
            } },
        { "click on the window",
            [](QOLTMSG &p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(2, 2)); } },
    };
    // Each way of closing gets a fresh popup with its sound open, and must close it, release the
    // sound and reset AlertShowing.
    for (const auto &[name, closeIt] : ways) {
        QPointer<QOLTMSG> popup = openPopup();
        ASSERT_EQ(player.SoundOpen(), 1) << name;
        closeIt(*popup);
        unloaded();
        EXPECT_TRUE(popup.isNull()) << name;
        EXPECT_EQ(player.SoundOpen(), 0) << name;
        EXPECT_EQ(context->alert.AlertShowing, 0) << name;
        // Every close path stores the place: the key no longer reads back as the missing-key
        // default.
        EXPECT_NE(stored(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop")), QStringLiteral("WWWPOS"))
            << name;
    }
    // Other keys leave it open.
    QPointer<QOLTMSG> popup = openPopup();
    // A plain letter key leaves the popup open, so it is deleted by hand at the end.
    QTest::keyClick(popup.data(), Qt::Key_A);
    unloaded();
    EXPECT_FALSE(popup.isNull());
    delete popup.data();
}

TEST_F(AlertPopupTest, SoundAlertOfAScanOpensOnePopupAndPlaysTheSpecialSound)
{
    // The scan's delivery through the program's outputs: kind "Sound" on a J-Cluster page.
    SpotGrid grid;
    // Row 1 of a J-Cluster layout is filled: column 0 holds date and time, 1 the frequency in kHz,
    // 2 the call and 5 the mode.
    applyLayout(grid, layoutForSourceKey(QStringLiteral("JCLUSTER")));
    grid.setTextMatrix(1, 0, QStringLiteral("08/05 12:34"));
    grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
    grid.setTextMatrix(1, 5, QStringLiteral("CW"));
    context->grids.add(QStringLiteral("JCLUSTER"), &grid);
    context->alert.AlertKind = QStringLiteral("Sound");
    // The 7023.5 kHz spot shows as 7.0235, which begins with the band text "7.", and the match
    // opens a popup.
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
    // Only the time part of "08/05 12:34" appears. The fields left empty in the row leave the
    // trailing spaces.
    EXPECT_EQ(first->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
        QStringLiteral("12:34 JA1ABC 7.0235 CW  "));
    EXPECT_EQ(context->alert.AlertShowing, 1);
    // The special sound file is what plays, because SetUp turned CDSound off.
    EXPECT_EQ(player.SoundDevice(), wav);
    EXPECT_EQ(player.SoundStatus(wav), u"PLAYING");

    // A second hit while it is open takes the same pop-up.
    grid.setTextMatrix(1, 2, QStringLiteral("JA2XYZ"));
    context->alert.AlertText.clear();
    matcher.MatchSpots(QStringLiteral("JCLUSTER"), 1);
    // The open popup is reused, and only its title and text change to the new call.
    EXPECT_EQ(outputs.popup(), first.data());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("JA2XYZ 7.0235"));

    // Closing through the outputs resets the same state as closing the window itself.
    outputs.closePopup();
    unloaded();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(context->alert.AlertShowing, 0);
    EXPECT_EQ(player.SoundOpen(), 0);
}

// The log line carries the time of the alert it is given; a wait list that cannot be read is told
// in a notice that waits for nobody and offers the editor.
TEST_F(AlertPopupTest, OutputsLogWithTheAlertsTimeAndTellTheWaitListFaultWithoutABox)
{
    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(*context, channel, desktop);
    WindowAlertOutputs outputs(*context, player, notifier, desktop);
    // Given 03:04 at UTC+9, the log line reads "05-12-2024 03:04JST--> ", and each CRLF in the
    // text becomes " , ".
    const QDateTime at(QDate(2024, 5, 12), QTime(3, 4), QTimeZone(9 * 3600));
    outputs.appendLog(QStringLiteral("12:34 JA1ABC\r\n12:35 JA2XYZ"), at);
    QFile log(context->homeFile(QStringLiteral("hlt_dat.TXT")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("05-12-2024 03:04JST--> 12:34 JA1ABC , 12:35 JA2XYZ\r\n"));

    int editorOpened = 0;
    outputs.setWaitListEditor([&] { ++editorOpened; });
    outputs.waitListError(QStringLiteral("MachiList Error\r\nline 2"));
    // A wait-list error never opens a message box; one non-blocking notice carries the text,
    // caption and an editor choice instead.
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    const QList<ScriptedDesktop::Call> notices = desktop.callsOf(QStringLiteral("Notice"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, QStringLiteral("MachiList Error\r\nline 2"));
    EXPECT_EQ(notices[0].caption, QStringLiteral("QOLT"));
    EXPECT_EQ(notices[0].choice, QStringLiteral("待ち受けリストを編集"));
    ASSERT_TRUE(notices[0].onChoice);
    // The notice's choice runs the editor callback set just above.
    notices[0].onChoice();
    EXPECT_EQ(editorOpened, 1);
}

// Alerts by sound never wait for a click: with no sound file chosen the built-in chime sounds (and
// the pop-up replays it); a chosen file that cannot be opened is named once in a notice, in the
// status line at every alert, and the chime sounds in its place; the replay never shows a box.
TEST_F(AlertPopupTest, WithoutAPlayableSoundFileTheChimeSoundsAndNoBoxComesUp)
{
    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(*context, channel, desktop);
    WindowAlertOutputs outputs(*context, player, notifier, desktop);
    QStringList status;
    outputs.setStatusLine([&](const QString &text) { status << text; });
    const QString chime = player.ChimeFile();
    ASSERT_FALSE(chime.isEmpty());

    // With no sound file chosen, the player's built-in chime is used.
    context->sound.SpecialSound.clear();
    outputs.showPopup(QStringLiteral("12:34 JA1ABC 7.0235 CW"), QStringLiteral("JA1ABC 7.0235"));
    outputs.playAlertSound();
    EXPECT_EQ(player.SoundDevice(), chime);
    EXPECT_EQ(player.SoundStatus(chime), u"PLAYING");
    outputs.popup()->setReplayInterval(100);
    // The chime lasts under a second; only the replay makes it sound again.
    QTest::qWait(1500);
    EXPECT_TRUE(test::waitFor([&] { return player.SoundStatus(chime) == u"PLAYING"; }, 2s));

    // This file is never created, so it cannot be opened.
    const QString gone = dir.filePath(QStringLiteral("gone.wav"));
    context->sound.SpecialSound = gone;
    // Three alerts in a row: the chime plays each time, a notice appears only the first time, and
    // the status line gets the text each time.
    for (int alert = 0; alert < 3; ++alert) {
        outputs.showPopup(QStringLiteral("12:35 JA2XYZ 7.0235 CW"), QStringLiteral("JA2XYZ 7.0235"));
        outputs.playAlertSound();
        EXPECT_EQ(player.SoundDevice(), chime);
    }
    const QString named = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ %1 が開けません").arg(gone);
    const QList<ScriptedDesktop::Call> notices = desktop.callsOf(QStringLiteral("Notice"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, named);
    EXPECT_EQ(status, QStringList({ named, named, named }));
    // Waiting past several replays shows that the replay opens no box for the missing file.
    QTest::qWait(1500);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'|'));
    outputs.closePopup();
    unloaded();
}

TEST_F(AlertPopupTest, StaysUpWithTheMainWindowMinimisedAndLeavesTheTypistAndThePanelAlone)
{
    // A main window with a posting panel at the pop-up's default place, the user typing a remark.
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 900, 600);
    auto *panel = new QWidget(&mainWindow);
    // The panel covers the popup's default place, so the popup must open elsewhere.
    panel->setGeometry(100, 120, 400, 200);
    auto *remark = new QLineEdit(panel);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    remark->setFocus();
    QTest::keyClicks(remark, QStringLiteral("599 "));

    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(*context, channel, desktop);
    // The panel is passed to the outputs as the area the popup must avoid.
    WindowAlertOutputs outputs(*context, player, notifier, desktop, panel);
    outputs.showPopup(QStringLiteral("12:34 JA1ABC 7.0235 CW"), QStringLiteral("JA1ABC 7.0235"));
    QPointer<QOLTMSG> popup = outputs.popup();
    ASSERT_FALSE(popup.isNull());
    QTest::qWait(100);
    // Opening the popup does not take focus, so typing goes on in the remark field.
    EXPECT_EQ(QApplication::focusWidget(), remark);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TNX"));
    EXPECT_EQ(remark->text(), QStringLiteral("599 TNX"));
    // The panel's rectangle is mapped to global coordinates, because the popup is a top-level
    // window.
    EXPECT_FALSE(popup->geometry().intersects(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size())))
        << "covers the posting panel";

    // A window of its own: minimising the main window leaves it up.
    EXPECT_EQ(popup->parentWidget(), nullptr);
    // With no parent widget, the popup stays visible when the main window is minimised.
    mainWindow.showMinimized();
    QTest::qWait(50);
    EXPECT_TRUE(popup->isVisible());
    outputs.closePopup();
    unloaded();
    EXPECT_TRUE(popup.isNull());

    // A place the user stored is kept, even over the panel.
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSTop"), QString::number(toTwips(150)));
    store(QStringLiteral("WWWPOS"), QStringLiteral("MsgPOSLeft"), QString::number(toTwips(150)));
    mainWindow.showNormal();
    outputs.showPopup(QStringLiteral("again"), QStringLiteral("JA1ABC 7.0235"));
    ASSERT_NE(outputs.popup(), nullptr);
    EXPECT_EQ(outputs.popup()->pos(), QPoint(150, 150));
    outputs.closePopup();
    unloaded();
}
