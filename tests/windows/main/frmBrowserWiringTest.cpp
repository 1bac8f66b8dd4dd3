// The main window's posting panel, bridge and sound items at work: real widgets offscreen, a
// scripted desktop, the site simulator on 127.0.0.1 and the award-table stand-in as a process of
// its own on a private bus.
#include "app/Program.h"
#include "tests/support/MissingTool.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "PeerProcess.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/GridFilterBar.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/OpenWindowActions.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"
#include "windows/sub/frmSubWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace qolt;
using namespace qolt::test;

namespace {

// Wraps a UTF-16 literal as a QString, so that expected Japanese text can be written directly as
// u"..." in the tests.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Each test gets a fresh temporary directory as the application home, a scripted desktop that
// records dialogs instead of showing them, and a Program with a loaded, active main window; panel
// points at that window's posting panel.
class WiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Points the outside services at a loopback address; tests that post or fetch set their
        // own simulator URLs on context.main afterwards.
        context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
        window.reset();
        // The Program must exist before the window, because the window is built from the Program's
        // services.
        program = std::make_unique<Program>(context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList());
        window->Form_Load();
        window->activateWindow();
        // Several tests check hasFocus and send key clicks, which only reach focused widgets once
        // the window is really active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Not owned here: the panel belongs to the window and dies with it.
        panel = window->Frame1();
    }

    // Shows the posting panel for a source, as the "Send Info" menu does.
    void showPanel(const QString &source)
    {
        // The source is chosen before the menu fires, because the panel lays itself out for the
        // current source (source 6 shows Combo3, source 3 is used for the board post).
        context.main.SourceNumber = sourceFromNumber(source);
        // Triggering a disabled QAction does nothing, so the item is enabled first whatever state
        // Form_Load left it in.
        window->menu(MenuItem::sendDxspot)->setEnabled(true);
        window->menu(MenuItem::sendDxspot)->trigger();
        // An ASSERT inside a helper only returns from the helper, so a test calling this goes on
        // even if the panel stayed hidden.
        ASSERT_TRUE(panel->isVisible());
    }

    // Declared before context because members are built in declaration order and context takes its
    // home from dir.path().
    QTemporaryDir dir;
    AppContext context { dir.path() };
    ScriptedDesktop desktop;
    // Declared before window so that window is destroyed first, while the services it was built
    // from still exist.
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
    PostingPanel *panel = nullptr;
};

} // namespace

// Each box filters what is typed: Text1 drops letters (7a,0x25.5 gives 7,025.5), Text2 uppercases
// and drops '-', Text3 uppercases and drops '#', and Text4 keeps everything.
TEST_F(WiringTest, BoxesFilterKeysAndOverwriteTheCharacterAfterTheCaret)
{
    showPanel(QStringLiteral("3"));
    struct Case {
        QLineEdit *box;
        QString typed, expected;
    };
    const Case cases[] = {
        { panel->Text1, QStringLiteral("7a,0x25.5"), QStringLiteral("7,025.5") },
        { panel->Text2, QStringLiteral("ja1abc/1-"), QStringLiteral("JA1ABC/1") },
        { panel->Text3, QStringLiteral("10001a#"), QStringLiteral("10001A") },
        { panel->Text4, QStringLiteral("a&b=c"), QStringLiteral("a&b=c") },
    };
    for (const Case &c : cases) {
        // Each box is cleared first so that the expected text is the whole content.
        c.box->clear();
        c.box->setFocus();
        QTest::keyClicks(c.box, c.typed);
        // The typed input is streamed into the failure message to show which case failed.
        EXPECT_EQ(c.box->text(), c.expected) << c.typed.toStdString();
    }

    // Typing in the middle replaces the next character; Enter moves on.
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    // With the caret after "JA" in JA1ABC, typing 7 replaces the '1' rather than inserting, giving
    // JA7ABC.
    panel->Text2->setCursorPosition(2);
    QTest::keyClicks(panel->Text2, QStringLiteral("7"));
    EXPECT_EQ(panel->Text2->text(), QStringLiteral("JA7ABC"));
    // Return in Text2 moves the focus on to Text3.
    QTest::keyClick(panel->Text2, Qt::Key_Return);
    EXPECT_TRUE(panel->Text3->hasFocus());

    // Remarks in overwrite mode: Backspace removes the character before the caret; in insert
    // mode (Insert, panel 2 "挿入") typing inserts.
    panel->Text4->setText(QStringLiteral("abcd"));
    panel->Text4->setFocus();
    panel->Text4->setCursorPosition(2);
    // With the caret after "ab" in abcd, Backspace removes the 'b' and leaves the caret after 'a'.
    QTest::keyClick(panel->Text4, Qt::Key_Backspace);
    EXPECT_EQ(panel->Text4->text(), QStringLiteral("acd"));
    QTest::keyClick(panel->Text4, Qt::Key_Insert);
    EXPECT_EQ(window->statusPanel(2)->text(), S(u"挿入"));
    // In insert mode, X goes in at the caret after 'a', so acd becomes aXcd with nothing
    // overwritten.
    QTest::keyClicks(panel->Text4, QStringLiteral("X"));
    EXPECT_EQ(panel->Text4->text(), QStringLiteral("aXcd"));
    // A second Insert switches back, and status panel 2 shows the overwrite label again.
    QTest::keyClick(panel->Text4, Qt::Key_Insert);
    EXPECT_EQ(window->statusPanel(2)->text(), S(u"上書き"));
}

TEST_F(WiringTest, PanelKeysLabelsAndSavedOwnCall)
{
    showPanel(QStringLiteral("6"));
    EXPECT_TRUE(panel->Combo3->isVisible());
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    panel->Text1->setFocus();
    // F-keys jump to the matching box while the panel is shown: F2 from Text1 focuses Text2.
    QTest::keyClick(panel->Text1, Qt::Key_F2);
    EXPECT_TRUE(panel->Text2->hasFocus());
    // Clicking the label beside a box clears that box.
    QTest::mouseClick(panel->Label2, Qt::LeftButton);
    EXPECT_TRUE(panel->Text2->text().isEmpty());

    // Setting the own-call box writes it straight to the ini file, trimmed, with no
    // editing-finished step; the read uses "MyCall" as both section, key and default.
    panel->Text5->setText(QStringLiteral(" JA1XYZ "));
    EXPECT_EQ(context.ini.read(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("MyCall")),
        QStringLiteral("JA1XYZ"));

    panel->Text3->setText(QStringLiteral("1001"));
    panel->Combo3->setCurrentIndex(2);
    // Alt+C clears the code box and also resets the mode combo to its first entry.
    QTest::keyClick(panel->Text3, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(panel->Text3->text().isEmpty());
    EXPECT_EQ(panel->Combo3->currentIndex(), 0);

    // A pending scan flag is set by hand so that closing the panel can be seen to reset it.
    context.alert.ScanBusy = 1;
    QTest::keyClick(panel->Text1, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(context.alert.ScanBusy, 0);
    // Hidden: F-keys are the controls' own again.
    panel->Text1->setFocus();
    // F3 is sent to the window this time; with the panel hidden it must not move the focus to
    // Text3.
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(panel->Text3->hasFocus());
}

TEST_F(WiringTest, PostFromThePanelReachesTheBoard)
{
    SiteSim sim;
    // The simulator serves on loopback; the test stops here if it did not start.
    ASSERT_TRUE(sim.isRunning());
    context.main.CwBoardUrl = sim.url(QStringLiteral("/cwboard/cwido.cgi"));
    showPanel(QStringLiteral("3"));
    panel->Text5->setText(QStringLiteral("JA1XYZ"));
    panel->Text1->setText(QStringLiteral("7.025"));
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    panel->Text3->setText(QStringLiteral("1001"));
    panel->Text4->setText(S(u"北岳 A&B=C"));
    // Requests made while the panel opened are dropped, so only the post is counted.
    ASSERT_TRUE(sim.clearRequests());

    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    // The post-sent flag is set as soon as the click is handled, before the request ends, and the
    // Command3 button becomes enabled.
    EXPECT_TRUE(window->postSent());
    EXPECT_TRUE(panel->Command3->isEnabled());
    // The post is asynchronous: waits up to 10 s for the transfer to finish before the simulator's
    // log is read.
    ASSERT_TRUE(waitUntil([&] { return !window->Inet1().StillExecuting(); }, 10000));
    QList<SimRequest> posts;
    for (const SimRequest &r : sim.requests())
        if (r.method == QStringLiteral("POST"))
            posts << r;
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, QStringLiteral("/cwboard/cwido.cgi"));
    // The body is percent-decoded, then decoded from CP932. Own call goes in n=; m= joins
    // frequency, call, "JCC#" plus the code, and remarks, where & and = have become the fullwidth
    // ＆ and ＝ and no longer split the form fields.
    EXPECT_EQ(fromCp932(QByteArray::fromPercentEncoding(posts[0].body)),
        S(u"n=JA1XYZ&m=7.025 JA1ABC JCC#1001 北岳 A＆B＝C"));
    // The flag only goes back down when cleared explicitly.
    window->clearPostSent();
    EXPECT_FALSE(window->postSent());
}

TEST_F(WiringTest, JClusterPostFromThePanelIsSentOnce)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    context.main.JClusterUrl = sim.url(QStringLiteral("/jcluster"));
    showPanel(QStringLiteral("6"));
    panel->Text5->setText(QStringLiteral("JA1XYZ"));
    panel->Text8->setText(S(u"東京都千代田区"));
    // The comma is dropped on sending: 7,025.5 goes out as Freq=7025.5.
    panel->Text1->setText(QStringLiteral("7,025.5"));
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    panel->Text3->setText(QStringLiteral("1001"));
    panel->Text4->setText(S(u"北岳 A&B=C"));
    // The mode combo's index is sent as is, here Mode=2.
    panel->Combo3->setCurrentIndex(2);
    ASSERT_TRUE(sim.clearRequests());

    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    // A second click with the same fields produces no second request.
    QTest::mouseClick(panel->Command1, Qt::LeftButton); // unchanged: not sent again
    QList<SimRequest> gets;
    // Only requests for the posting script are counted; other requests the page makes are ignored.
    for (const SimRequest &r : sim.requests())
        if (r.path == QStringLiteral("/jcluster/jcv.asp"))
            gets << r;
    ASSERT_EQ(gets.size(), 1);
    // Unlike the board post, the decoded query keeps the remarks' & and = as typed.
    EXPECT_EQ(fromCp932(gets[0].queryDecoded),
        S(u"CallSignFrom=JA1XYZ&QTHFrom=東京都千代田区&CallSignTo=JA1ABC&Freq=7025.5&OperationMode="
          u"&Mode=2&QTH=1001&Comments=北岳 A&B=C&Menu=SUBMIT"));
    EXPECT_TRUE(window->postSent());
    // Neither click raised a message box, the repeated one included.
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
}

TEST_F(WiringTest, PostWithoutFrequencyAsks)
{
    showPanel(QStringLiteral("3"));
    panel->Text5->setText(QStringLiteral("JA1XYZ"));
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    // Alt+W posts from the keyboard; with no frequency it asks once with a message box and sends
    // nothing.
    QTest::keyClick(panel->Text2, Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox"))[0].text, QStringLiteral("Freq ?"));
    EXPECT_FALSE(window->postSent());
}

TEST_F(WiringTest, MainHwndIsTheChannelRegistration)
{
    ASSERT_NE(window->handOff().messageWindow(), nullptr);
    EXPECT_NE(context.main.MainHwnd, 0);
    // The handle the main window publishes is that of the hand-off's message window, so replies
    // sent to it reach this window.
    EXPECT_EQ(context.main.MainHwnd, qintptr(window->handOff().messageWindow()->handle()));
}

TEST_F(WiringTest, CopyDataToMainHwndFillsThePanel)
{
    // A reply sent to the window's handle, as the logger sends it while a read is pending.
    context.main.SourceNumber = Source::CwBoard;
    // The requested field decides which panel control a reply fills.
    context.bridge.RequestedField = QStringLiteral("Freq");
    MessageChannel channel;
    const WindowHandle target = WindowHandle(context.main.MainHwnd);
    // The send is synchronous and returns 0, so the panel can be checked right after. The 7-byte
    // reply " 7.025 " is trimmed and shown as 7,025.0.
    EXPECT_EQ(channel.SendCopyData(target, 0, 0, QByteArray(" 7.025 "), 7), 0);
    EXPECT_EQ(window->Frame1()->Text1->text(), QStringLiteral("7,025.0"));
    context.bridge.RequestedField = QStringLiteral("Mode");
    // A 3-byte mode reply RTY selects entry 5 of the mode combo.
    EXPECT_EQ(channel.SendCopyData(target, 0, 0, QByteArray("RTY"), 3), 0);
    EXPECT_EQ(window->Frame1()->Combo3->currentIndex(), 5);
}

TEST_F(WiringTest, AjapaRefreshRequestReloadsTheBrowser)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    ASSERT_TRUE(sim.setPage(QStringLiteral("/page.html"), QStringLiteral("dxscape.spots")));
    bool loaded = false;
    // The connection uses the window as context, so it is dropped if the window goes first; loaded
    // only records that the page was dispatched.
    QObject::connect(&window->pages(), &SourcePages::pageDispatched, window.get(), [&] { loaded = true; });
    window->browser().Navigate(sim.url(QStringLiteral("/page.html")));
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 20000));
    // Forgets the first load's requests, so any request for the page from now on is a reload.
    ASSERT_TRUE(sim.clearRequests());

    MessageChannel channel;
    // The 8-byte AJAPAreq message goes to the main handle; the wait below passes only when the
    // browser requests the page again.
    EXPECT_EQ(channel.SendCopyData(WindowHandle(context.main.MainHwnd), 0, 0, QByteArray("AJAPAreq"), 8), 0);
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const SimRequest &r : sim.requests())
                if (r.path == QStringLiteral("/page.html"))
                    return true;
            return false;
        },
        20000));
}

TEST_F(WiringTest, DoubleClickOnAJClusterRowReachesTheAwardTable)
{
    PeerProcess award(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    // A zero handle means the peer process did not start or did not register its window.
    ASSERT_NE(award.handle(), 0u);
    window->menu(MenuItem::AjapaLink)->trigger(); // double clicks go to the award table
    // The menu item sets the award-table flag and disables the panel's Command4 button.
    ASSERT_TRUE(context.bridge.toAwardTable);
    EXPECT_FALSE(panel->Command4->isEnabled());
    context.main.SourceNumber = Source::JCluster;
    SpotGrid &grid = window->grid();
    // Grid row 1 is model row 0 of the view: columns 1, 2, 3 and 5 hold frequency, call, code and
    // mode.
    grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC/1"));
    grid.setTextMatrix(1, 3, QStringLiteral("1001"));
    grid.setTextMatrix(1, 5, QStringLiteral("CW"));
    SpotGridView *view = window->MSFlexGrid1();
    view->show();
    const QRect cell = view->visualRect(view->model()->index(0, 2));
    ASSERT_TRUE(cell.isValid());
    // Double-clicks the call cell of the first spot row.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(waitUntil([&] { return !award.log(QStringLiteral("copydata")).isEmpty(); }));
    // The peer receives call, code, NOR and the frequency divided by 1000 (7023.5 becomes 7.0235),
    // each followed by '+'.
    EXPECT_EQ(award.log(QStringLiteral("copydata"))[0].value(QStringLiteral("text")).toString(),
        QStringLiteral("JA1ABC/1+1001+NOR+7.0235+"));
    // Gives any second transfer time to arrive before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(award.log(QStringLiteral("copydata")).size(), 1) << "one double click, one transfer";
    // The hand-off says so in the status bar.
    EXPECT_EQ(window->StatusBar1()->currentMessage(), QStringLiteral("AJAPA に JA1ABC/1 を渡しました"));
}

TEST_F(WiringTest, DoubleClickHandedToTheLoggerSaysSo)
{
    context.main.SourceNumber = Source::JCluster;
    SpotGrid &grid = window->grid();
    grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
    SpotGridView *view = window->MSFlexGrid1();
    view->show();
    // Double-clicks the call cell of the first spot row; used once with a logger running and once
    // without.
    const auto doubleClick = [view] {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->visualRect(view->model()->index(0, 2)).center());
    };
    {
        // The logger lives only in this block, so the second double click finds none.
        PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER), {});
        ASSERT_NE(logger.handle(), 0u);
        doubleClick();
        ASSERT_TRUE(waitUntil([&] { return !logger.log(QStringLiteral("copydata")).isEmpty(); }));
        EXPECT_EQ(window->StatusBar1()->currentMessage(), QStringLiteral("HAMLOG に JA1ABC を渡しました"));
    }
    // No logger took it: no note.
    window->StatusBar1()->clearMessage();
    doubleClick();
    // With no logger to take the spot, nothing is written to the status bar.
    EXPECT_TRUE(window->StatusBar1()->currentMessage().isEmpty());
}

// While spots go to the award table the import button is off, and so is its key: Alt+R sends
// the logger found earlier no field read.
TEST_F(WiringTest, AltRReadsNoLoggerFieldWhileSpotsGoToTheAwardTable)
{
    PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER), {});
    ASSERT_NE(logger.handle(), 0u);
    // The handle and protocol are set by hand as if the logger had already been found.
    context.bridge.HamlogWnd = qintptr(logger.handle());
    context.bridge.HamlogProtocol = 5;
    window->menu(MenuItem::AjapaLink)->trigger();
    ASSERT_FALSE(panel->Command4->isEnabled());
    showPanel(QStringLiteral("3"));
    panel->Text4->setFocus();
    // Alt+R would request a field from the logger; here no copy-data arrives within 300 ms and the
    // focus stays in Text4.
    QTest::keyClick(panel->Text4, Qt::Key_R, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_TRUE(logger.log(QStringLiteral("copydata")).isEmpty());
    EXPECT_TRUE(panel->Text4->hasFocus());
}

// The desktop reaches every action of an open window by a name of its own: no two actions of one
// window share a name (the main window holds the main and cluster grids' filter bars, the
// domestic-and-DX sub-window two more), and the lower grid's band toggle answers to its own name.
TEST_F(WiringTest, EveryWindowActionHasANameOfItsOwn)
{
    window->menu(MenuItem::subWinDXIN)->trigger();
    frmSubWindow *sub = window->windows().subWindow();
    ASSERT_NE(sub, nullptr);
    // Walks up the action's parents to the first window that is not a popup, so actions in menus
    // count for the window that owns the menu.
    const auto windowOf = [](const QAction *action) -> QWidget * {
        for (QObject *o = action->parent(); o; o = o->parent())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && w->windowType() != Qt::Popup)
                return w;
        return nullptr;
    };
    for (QWidget *w : { static_cast<QWidget *>(window.get()), static_cast<QWidget *>(sub) }) {
        QStringList names;
        // Only named, user-level actions are compared: Qt's own _q_ and qt_ names, separators,
        // submenu actions and actions of other windows are skipped.
        for (QAction *action : w->findChildren<QAction *>())
            if (!action->objectName().isEmpty() && !action->objectName().startsWith(u"_q_")
                && !action->objectName().startsWith(u"qt_") && !action->isSeparator() && !action->menu()
                && windowOf(action) == w)
                names << action->objectName();
        // After sorting, equal names sit next to each other, so each repeat of a name is collected
        // once per extra copy.
        names.sort();
        QStringList twice;
        for (int i = 1; i < names.size(); ++i)
            if (names[i] == names[i - 1])
                twice << names[i];
        EXPECT_TRUE(twice.isEmpty()) << qPrintable(w->objectName() + u": " + twice.join(u' '));
    }

    OpenWindowActions actions(*window);
    const QStringList listed = actions.actionNames();
    // The listed names are all distinct when the set built from them is as large as the list.
    EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size());
    QAction *upper = sub->gridFilter(SubGrid::Upper).bar()->bandToggle(QStringLiteral("7"));
    QAction *lower = sub->gridFilter(SubGrid::Lower).bar()->bandToggle(QStringLiteral("7"));
    ASSERT_TRUE(upper && lower);
    // The desktop name of an action is the window's object name, a dot, then the action's object
    // name.
    const QString name = sub->objectName() + u'.' + lower->objectName();
    ASSERT_TRUE(listed.contains(name)) << qPrintable(name);
    const bool upperShown = upper->isChecked(), lowerShown = lower->isChecked();
    // Starting the lower grid's 7 toggle by its name flips only that toggle; the short wait lets
    // it take effect.
    EXPECT_EQ(actions.start(name), ApplicationActions::Outcome::Started);
    QTest::qWait(50);
    EXPECT_EQ(lower->isChecked(), !lowerShown);
    EXPECT_EQ(upper->isChecked(), upperShown);
}

TEST_F(WiringTest, SoundTestItemPlaysAndStopStops)
{
    // One second of silence, 8 kHz mono 8-bit.
    const QString wav = dir.filePath(QStringLiteral("test.wav"));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header fields are: chunk size 36 + 8000, a 16-byte fmt chunk, format 1, one channel,
    // 8000 samples/s, 8000 bytes/s, 1-byte blocks, 8 bits, then 8000 data bytes of 0x80, the
    // midpoint of unsigned 8-bit samples.
    const quint32 samples = 8000;
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    file.write("RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(8000) + le16(1) + le16(8) + "data" + le32(samples) + QByteArray(samples, char(0x80)));
    file.close();

    context.sound.WAVFPOS5 = wav; // J-Cluster: the sixth item
    window->menu(MenuItem::Sound_Test6)->trigger();
    SoundPlayer &player = window->soundPlayer();
    // Playing opens the file as the player's device and reports it as PLAYING.
    EXPECT_EQ(player.SoundDevice(), wav);
    EXPECT_EQ(player.SoundStatus(wav), QStringLiteral("PLAYING"));
    window->menu(MenuItem::Sound_TestStop)->trigger();
    // Stop closes the device: no open count and an empty status for the file.
    EXPECT_EQ(player.SoundOpen(), 0);
    EXPECT_EQ(player.SoundStatus(wav), QString());
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
}

TEST_F(WiringTest, WheelMovesTheFocusedGridOneRowPerMessage)
{
    SpotGrid &grid = window->grid();
    // 26 rows leave room to scroll both ways from top row 5.
    grid.setRows(26);
    grid.setTopRow(5);
    SpotGridView *view = window->MSFlexGrid1();
    window->Frame2()->show();
    // Builds a wheel event at viewport point (5,5) with the given vertical angle delta and
    // delivers it synchronously.
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
            QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    view->clearFocus();
    // Without focus the grid ignores the wheel.
    wheel(-120);
    EXPECT_EQ(grid.TopRow(), 5); // not focused: nothing
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // A negative delta scrolls down; -240 is two notches, yet one message moves one row, 5 to 6.
    wheel(-240); // two notches in one message: one row
    EXPECT_EQ(grid.TopRow(), 6);
    wheel(120);
    EXPECT_EQ(grid.TopRow(), 5);
}

// Where the operator drags the scroll bar to is where the grid stands: a wheel notch moves one row
// on from the first row shown, and a double click (here on a row without a call) leaves the view
// where it is.
TEST_F(WiringTest, TheWheelAndADoubleClickGoOnFromWhereTheBarWasDragged)
{
    SpotGrid &grid = window->grid();
    grid.setRows(26);
    SpotGridView *view = window->MSFlexGrid1();
    // Turns the grid's vertical scroll bar on, so it can be dragged.
    view->setVerticalScrollBar(true);
    window->Frame2()->show();
    view->show();
    QScrollBar *bar = view->verticalScrollBar();
    // The bar must reach at least 10 for position 8 and the next notch to be possible.
    ASSERT_GE(bar->maximum(), 10);
    // Pressing, moving and releasing the slider stands for a drag by the operator.
    bar->setSliderDown(true);
    bar->setSliderPosition(8);
    bar->setSliderDown(false);
    // The view's first visible row is model row 8, which is grid row 9, since grid rows are model
    // rows plus one.
    ASSERT_EQ(view->rowAt(0), 8);
    EXPECT_EQ(grid.TopRow(), 9);

    view->setFocus();
    QWheelEvent down(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch down goes on from the dragged position: TopRow 10, first visible model row 9.
    QCoreApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(grid.TopRow(), 10);
    EXPECT_EQ(view->rowAt(0), 9);

    const QRect cell = view->visualRect(view->model()->index(12, 2));
    ASSERT_TRUE(cell.isValid());
    // Double-clicks model row 12, grid row 13, which has no call: the selection moves to row 13
    // and the view stays put.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(view->rowAt(0), 9);
    EXPECT_EQ(grid.RowSel(), 13);
}

#ifdef QOLT_HAMLOG_DIR
TEST_F(WiringTest, ImportFillsThePanelFromTheLogger)
{
    const QString program = QStringLiteral(QOLT_HAMLOG_DIR "/hamlog482/HAMLOGW.EXE");
    // Without the logger's program files the test is skipped rather than failed.
    if (!QFile::exists(program))
        QOLT_SKIP_WITHOUT_TOOL("no logger program files (mingw-w64 tools)");
    // The peer logger is started with the program path and field values given as number=value
    // pairs.
    PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER),
        { QStringLiteral("--program-path"), program, QStringLiteral("--field"), QStringLiteral("100=JA1ABC"),
            QStringLiteral("--field"), QStringLiteral("101=7"), QStringLiteral("--field"),
            QStringLiteral("106=7.025"), QStringLiteral("--field"), QStringLiteral("107=RTY"),
            QStringLiteral("--field"), QStringLiteral("108=1001") });
    ASSERT_NE(logger.handle(), 0u);
    showPanel(QStringLiteral("3"));
    QTest::keyClick(panel->Text4, Qt::Key_R, Qt::AltModifier);
    // Frequency 7.025 is shown as 7,025.0, call JA1ABC gets /7 from the field given as 7, and mode
    // RTY selects entry 5.
    EXPECT_EQ(panel->Text1->text(), QStringLiteral("7,025.0"));
    EXPECT_EQ(panel->Text2->text(), QStringLiteral("JA1ABC/7"));
    EXPECT_EQ(panel->Text3->text(), QStringLiteral("1001"));
    EXPECT_EQ(panel->Combo3->currentIndex(), 5);
    // Focus ends in the frequency box with the caret after all 7 characters of 7,025.0.
    EXPECT_TRUE(panel->Text1->hasFocus());
    EXPECT_EQ(panel->Text1->cursorPosition(), 7);
}
#endif

TEST_F(WiringTest, CtrlAltZEndsWithoutAnyWindowWritingTheSettings)
{
    // The alert settings window is open: it would write its settings as it goes.
    window->menu(MenuItem::setMAIL)->setEnabled(true);
    // The item is enabled first because a disabled action cannot be triggered; this opens the
    // alert settings window.
    window->menu(MenuItem::setMAIL)->trigger();
    ASSERT_NE(window->alertWindows().mailConfig(), nullptr);
    // The settings window took the focus; the main window must be active again for the key to
    // reach it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The ini file's bytes are kept to compare after shutdown.
    QFile ini(context.ini.path());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();

    // Ctrl+Alt+Z ends the program; destroying the window afterwards must not write the ini file
    // either, so its bytes stay the same.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    window.reset();
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), before);
}

TEST_F(WiringTest, ThePostingPanelComesBackWhereItWasDragged)
{
    // A fixed size gives the panel room to be dragged 150 pixels right and 20 down.
    window->resize(1000, 700);
    showPanel(QStringLiteral("3"));

    // Dragged by its frame, 150 pixels right and 20 down: nearer the edges than its own size.
    const QPoint grip(panel->width() / 2, 3);
    const QPoint start = panel->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, grip);
    QTest::mouseMove(panel, grip + QPoint(150, 20));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, grip + QPoint(150, 20));
    const QPoint dragged = panel->pos();
    ASSERT_EQ(dragged, start + QPoint(150, 20));
    ASSERT_LT(dragged.x(), panel->width());

    // The window is closed and destroyed first, so it saves the panel position and goes before the
    // Program whose services it uses.
    window->close();
    window.reset();
    program = std::make_unique<Program>(context, desktop);
    window = std::make_unique<frmBrowser>(program->services(), QStringList());
    window->Form_Load();
    // A new Program and window over the same home restore the panel where it was dragged.
    EXPECT_EQ(window->Frame1()->pos(), dragged);
}
