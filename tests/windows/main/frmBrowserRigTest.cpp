// Rig control in the main window: real widgets offscreen, Hamlib's dummy rig in process or behind
// a rigctld of the test's own, and the award-table stand-in receiving the double clicks.
#include "app/Program.h"
#include "windows/main/frmBrowser.h"

#include "PeerProcess.h"
#include "RigctldProcess.h"

#include "alerting/center/AlertCenter.h"
#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/transfer/Transfer.h"
#include "rig/RigControl.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/alerts/AlertHistoryWindow.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/RigPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/rig/RigSettingsDialog.h"
#include "windows/rig/RigStatusLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace qolt;
using namespace qolt::test;

namespace {

// Fixture shared by every rig test. Members are declared in the order the code needs: dir comes
// before context, which is built on dir.path(). Program comes before window, so the window is
// destroyed before the Program it was built from. Each test's ini lives only in its own temporary
// directory.
class RigWindowTest : public ::testing::Test
{
protected:
    // Settings reach the ini only when enabled. A default RigSettings therefore leaves the Rig
    // section absent, which OffUntilChosenInTheSettingsDialog relies on. Everything is written
    // before the Program and window are built, so it is already in the ini when Form_Load runs.
    void open(const RigSettings &settings, const QString &sites = QStringLiteral("http://127.0.0.1:9"))
    {
        // An ASSERT inside a helper returns only from the helper, not from the test, so a failure
        // here lets the calling test carry on with a half-built fixture.
        ASSERT_TRUE(dir.isValid());
        if (settings.enabled)
            settings.write(context.ini);
        context.sites = OutsideServices(sites);
        // The old window is dropped before the Program it was built from is replaced, so it never
        // outlives that Program's services.
        window.reset();
        program = std::make_unique<Program>(context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList());
        window->Form_Load();
        window->activateWindow();
        // Waits for activation so that the simulated mouse clicks and key presses reach this
        // window's widgets.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Cached for showPanel and for the F5 and RigFreq checks, which all work on this one
        // posting panel.
        panel = window->Frame1();
    }

    // Writes one spot into grid row 1 and double-clicks it.
    void doubleClickRow(const QString &source, const char16_t *frequency, const char16_t *column5)
    {
        // The source number chosen here decides how the clicked row is read. The cases below pair
        // "6" with a mode column and "2" with remarks text.
        context.main.SourceNumber = sourceFromNumber(source);
        SpotGrid &grid = window->grid();
        // Column 1 holds the frequency text as that source shows it, column 2 the call, and column
        // 5 the mode or remarks the rig mode is taken from.
        grid.setTextMatrix(1, 1, QString::fromUtf16(frequency));
        grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
        grid.setTextMatrix(1, 5, QString::fromUtf16(column5));
        SpotGridView *view = window->MSFlexGrid1();
        view->show();
        // Grid row 1 is the first data row and shows as view row 0, so the click lands on the
        // centre of the call cell just written.
        const QRect cell = view->visualRect(view->model()->index(0, 2));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    void showPanel(const QString &source)
    {
        context.main.SourceNumber = sourceFromNumber(source);
        // The menu action toggles the panel, so an open panel is closed first. The second trigger
        // then always opens it under the new source number.
        if (panel->isVisible())
            window->menu(MenuItem::sendDxspot)->trigger(); // hides it
        // Enabled explicitly, because a disabled QAction ignores trigger() and the panel would
        // stay shut.
        window->menu(MenuItem::sendDxspot)->setEnabled(true);
        window->menu(MenuItem::sendDxspot)->trigger();
        ASSERT_TRUE(panel->isVisible());
    }

    // Polls for up to 5 s until a reading exists and its hz matches. It returns false on timeout
    // instead of failing, so callers wrap it in ASSERT_TRUE.
    bool readingIs(qint64 hz)
    {
        return QTest::qWaitFor(
            [&] { return window->rigControl().reading() && window->rigControl().reading()->hz == hz; }, 5000);
    }

    QTemporaryDir dir;
    // Built on the temporary directory, so the ini it reads and writes is fresh for each test.
    AppContext context { dir.path() };
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
    PostingPanel *panel = nullptr;
};

// Drives a real rigctld through three spot formats, then pauses it and finally kills it, checking
// the award hand-off and the status bar at each stage.
TEST_F(RigWindowTest, DoubleClickTunesTheRigAndTheSpotStillGoesToTheAwardTable)
{
    RigctldProcess rigctld;
    ASSERT_TRUE(rigctld.isListening());
    RigSettings settings;
    settings.enabled = true;
    settings.rigctld = rigctld.address();
    open(settings);
    // Waits up to 10 s for the controller to connect to rigctld before any double click, since
    // tuning is checked against what rigctld reads back.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->rigControl().isConnected(); }, 10000));
    PeerProcess award(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(award.handle(), 0u);
    // Turns on the hand-off to the award-table peer, whose logged copydata messages the checks
    // below read.
    window->menu(MenuItem::AjapaLink)->trigger();
    // Collects the "text" of each copydata message the peer has logged, in arrival order.
    const auto awardTexts = [&award] {
        QStringList texts;
        for (const QJsonObject &o : award.log(QStringLiteral("copydata")))
            texts << o.value(QStringLiteral("text")).toString();
        return texts;
    };

    struct Case {
        const char *source;
        const char16_t *frequency, *column5;
        qint64 hz;
        const char *mode;
        const char *awardText;
    };
    // Worked example: "7023.5" kHz becomes 7023500 Hz on the rig and "7.0235" MHz in the award
    // text. Both SSB cases give a sideband picked by frequency: 14195.0 kHz tunes USB, 3525.0 kHz
    // tunes LSB.
    const Case cases[] = {
        { "6", u"7023.5", u"CW", 7023500, "CW", "JA1ABC++NOR+7.0235+" }, // J-Cluster: MODE column
        { "2", u"14195.0", u"SSB 5/9", 14195000, "USB", "JA1ABC++NOR+14.1950+" }, // DX page: remarks
        { "6", u"3525.0", u"SSB", 3525000, "LSB", "JA1ABC++NOR+3.5250+" },
    };
    for (const Case &c : cases) {
        // A fresh spy per case, so a tuned signal from an earlier case cannot satisfy this one.
        QSignalSpy tuned(&window->rigControl(), &RigControl::tuned);
        // The baseline count lets each case demand exactly one new hand-off.
        const qsizetype handed = awardTexts().size();
        doubleClickRow(QLatin1String(c.source), c.frequency, c.column5);
        // Handed over once per double click.
        ASSERT_TRUE(QTest::qWaitFor([&] { return awardTexts().size() == handed + 1; }, 5000));
        // After the first hand-off arrives, the test waits another 100 ms and counts again,
        // catching a second hand-off caused by the same double click.
        QTest::qWait(100);
        EXPECT_EQ(awardTexts().size(), handed + 1);
        EXPECT_EQ(awardTexts().last(), QLatin1String(c.awardText));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tuned.isEmpty(); }, 5000));
        // Asks rigctld for the frequency and mode it now holds, so the check is on the rig side,
        // not the controller's view.
        const RigctldProcess::State state = rigctld.readBack();
        EXPECT_EQ(state.hz, c.hz);
        EXPECT_EQ(state.mode, QLatin1String(c.mode));
    }

    // A hung rig holds up neither the double click nor the hand-off.
    rigctld.pause();
    // Times from the click to the hand-off. It must finish under RigLink::kTimeoutMs, so the
    // hand-off cannot be waiting out the paused rig.
    QElapsedTimer click;
    click.start();
    doubleClickRow(QStringLiteral("6"), u"7012.0", u"CW");
    // Four is the three cases above plus this click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return awardTexts().size() == 4; }, 5000));
    EXPECT_LT(click.elapsed(), RigLink::kTimeoutMs);

    // The rig gone: one message in the status bar.
    rigctld.kill();
    // After the kill, waits up to 10 s for the status label to show the no-response message as its
    // prefix.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->rig().status()->text().startsWith(QStringLiteral("リグが応答しません")); },
        10000));
    EXPECT_TRUE(window->rig().status()->isVisible());
}

// An alert double-clicked in the alert history goes the way of a double click on a grid: the rig
// first, then the award table.
TEST_F(RigWindowTest, AnAlertDoubleClickedInTheHistoryTunesTheRigAndGoesToTheAwardTable)
{
    // Same rigctld setup as the grid test, so the history path is checked against the same
    // read-back.
    RigctldProcess rigctld;
    ASSERT_TRUE(rigctld.isListening());
    RigSettings settings;
    settings.enabled = true;
    settings.rigctld = rigctld.address();
    open(settings);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->rigControl().isConnected(); }, 10000));
    PeerProcess award(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(award.handle(), 0u);
    window->menu(MenuItem::AjapaLink)->trigger();

    // The frequency is given in MHz here, yet the award text and the 7023500 Hz read-back match
    // the grid case for "7023.5" kHz.
    AlertHistoryEntry entry;
    entry.source = QStringLiteral("JCLUSTER");
    entry.call = QStringLiteral("JA1ABC");
    entry.frequency = QStringLiteral("7.0235");
    entry.mode = QStringLiteral("CW");
    window->alertCenter().history().add(entry);
    // The spy is attached before the history window opens, so no tuned signal from the double
    // click is missed.
    QSignalSpy tuned(&window->rigControl(), &RigControl::tuned);
    QTableView *table = window->alertWindows().openAlertHistory()->table();
    const QRect cell = table->visualRect(table->model()->index(0, 3));
    // A single click selects row 0 before the double click on column 3, as a mouse would.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !award.log(QStringLiteral("copydata")).isEmpty(); }, 5000));
    EXPECT_EQ(award.log(QStringLiteral("copydata")).last().value(QStringLiteral("text")).toString(),
        QStringLiteral("JA1ABC++NOR+7.0235+"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tuned.isEmpty(); }, 5000));
    EXPECT_EQ(rigctld.readBack().hz, 7023500);
    EXPECT_EQ(rigctld.readBack().mode, QStringLiteral("CW"));
    // Double-clicking the entry also acknowledges it, leaving no unacknowledged entries.
    EXPECT_EQ(window->alertCenter().history().unacknowledgedCount(), 0);
}

// The live cluster's grid and the QRV board window tune the rig from the spots their sources
// deliver, and hand the spot to the award table as before.
TEST_F(RigWindowTest, ClusterGridAndQrvBoardTuneTheRigToo)
{
    // The site simulator serves both the cluster feed and the board page. Its ports and URLs go
    // into the ini before open.
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    ASSERT_NE(sim.clusterPort(), 0);
    RigctldProcess rigctld;
    ASSERT_TRUE(rigctld.isListening());
    const auto store = [this](const char *section, const char *key, const QString &value) {
        context.ini.write(QLatin1String(section), QLatin1String(key), value);
    };
    store("MyCall", "MyCall", QStringLiteral("JA1XYZ"));
    store("Cluster", "Host", QStringLiteral("127.0.0.1"));
    store("Cluster", "Port", QString::number(sim.clusterPort()));
    // The board entry's URL is pointed at the simulator's board path, so the jx2bbb menu item
    // fetches from it.
    store("tgURL", "JX2BBBs", sim.url(QStringLiteral("/qrvboard/board.cgi")));
    RigSettings settings;
    settings.enabled = true;
    settings.rigctld = rigctld.address();
    // Opens the window with the simulator as its outside services instead of the default address.
    open(settings, sim.baseUrl());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->rigControl().isConnected(); }, 10000));
    PeerProcess award(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(award.handle(), 0u);
    window->menu(MenuItem::AjapaLink)->trigger();
    // Counts copydata messages the award peer has received so far.
    const auto handed = [&award] { return award.log(QStringLiteral("copydata")).size(); };
    // Double-clicks the first spot row of a grid as a mouse does (press, release, press, double
    // click, release); the rig and the award table both get the spot, the award table once.
    const auto doubleClickFirstRow = [&](SpotGridView *view, qint64 hz, const char *mode) {
        // The spy and the baseline are taken fresh on every call, so the two grids are checked
        // independently.
        QSignalSpy tuned(&window->rigControl(), &RigControl::tuned);
        const qsizetype before = handed();
        const QPoint at = view->visualRect(view->model()->index(0, 2)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Both waits run before the 100 ms settle; the recount after it catches a second hand-off
        // from the press sequence.
        ASSERT_TRUE(QTest::qWaitFor([&] { return handed() == before + 1; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tuned.isEmpty(); }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(handed(), before + 1);
        const RigctldProcess::State state = rigctld.readBack();
        EXPECT_EQ(state.hz, hz);
        EXPECT_EQ(state.mode, QLatin1String(mode));
    };

    // A cluster spot: kHz, the mode from the comment.
    ClusterPart &cluster = window->cluster();
    // Waits up to 10 s for the cluster connection to come online before the simulator sends any
    // line.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cluster.source().connection().state() == ClusterConnection::State::Online; }, 10000));
    // clusterLines reports how many lines it delivered. Exactly one spot is expected: 14023.0 kHz
    // with "CW" in the comment.
    ASSERT_EQ(sim.clusterLines({ QStringLiteral(
                  "DX de JA9ZZZ:    14023.0  JA1QRV       CQ JCC 1001 CW 25 WPM          1234Z") }),
        1);
    window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button7"))->trigger();
    // Waits until the spot's call shows in row 1, column 2 of the cluster grid before clicking it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.source().grid().TextMatrix(1, 2) == u"JA1QRV"; }, 5000));
    // 14023.0 kHz becomes 14023000 Hz, and the mode comes from the "CW" in the comment.
    doubleClickFirstRow(cluster.gridView(), 14023000, "CW");

    // A board post: MHz, the mode from the remarks.
    ASSERT_GT(sim.addSpots(QStringLiteral("qrvboard"),
                  QJsonArray { QJsonObject { { "name", "JH4ABC" }, { "freq", "3535" }, { "call", "JA1QRW" },
                      { "code", "JCC#1001" }, { "remarks", "SSB QRV" } } }),
        0);
    window->menu(MenuItem::jx2bbb)->trigger();
    OnajimiURL *board = window->boards().onajimiURL();
    ASSERT_NE(board, nullptr);
    // Each board request is limited to 3 s, well inside the 20 s wait below.
    board->Inet1().setRequestTimeout(3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->grid().TextMatrix(1, 2) == u"JA1QRW"; }, 20000));
    // The board's "3535" is shown as "3.535" MHz. It tunes to 3535000 Hz, and "SSB" at that
    // frequency gives LSB, as in the 3525.0 grid case.
    ASSERT_EQ(board->grid().TextMatrix(1, 1), u"3.535");
    doubleClickFirstRow(board->MSFlexGrid1(), 3535000, "LSB");
}

TEST_F(RigWindowTest, StatusBarShowsTheRigAndF5FillsTheFrequencyBox)
{
    RigSettings dummy;
    dummy.enabled = true;
    // Needs no external process, so only the status bar and the panel are under test.
    dummy.model = 1; // Hamlib's dummy rig, in process
    open(dummy);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->rigControl().isConnected(); }, 10000));
    doubleClickRow(QStringLiteral("6"), u"7023.5", u"CW");
    ASSERT_TRUE(readingIs(7023500));
    // The status text shows the frequency in kHz with two decimals, then the mode.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->rig().status()->text() == QStringLiteral("リグ 7023.50kHz CW"); }, 5000));
    EXPECT_TRUE(window->rig().status()->isVisible());

    // J-Cluster takes kHz: F5 from any box of the panel.
    showPanel(QStringLiteral("6"));
    EXPECT_TRUE(panel->RigFreq->isVisible());
    // F5 is pressed in Text2, not Text1. It must still fill Text1 with "7023.5" kHz and move the
    // focus there.
    panel->Text2->setFocus();
    QTest::keyClick(panel->Text2, Qt::Key_F5);
    EXPECT_EQ(panel->Text1->text(), QStringLiteral("7023.5"));
    EXPECT_TRUE(panel->Text1->hasFocus());

    // The 50 MHz board takes MHz: the button.
    window->rigControl().tune(TuneForSpot(QStringLiteral("50.150"), QStringLiteral("FM")));
    ASSERT_TRUE(readingIs(50150000));
    showPanel(QStringLiteral("4"));
    panel->RigFreq->click();
    EXPECT_EQ(panel->Text1->text(), QStringLiteral("50.150"));
}

// Rig control on and no rig: the status bar says so for as long as it lasts, with the reason.
TEST_F(RigWindowTest, OnWithoutARigSaysSoWithTheReasonForAsLongAsItLasts)
{
    RigSettings settings;
    settings.enabled = true;
    // Nothing listens at this address, so every connection attempt fails.
    settings.rigctld = QStringLiteral("127.0.0.1:9"); // nothing listens there
    open(settings);
    RigStatusLabel *label = window->rig().status();
    // Checked at once, before the first attempt has had time to fail.
    EXPECT_TRUE(label->isVisible()); // from the start, before the first try has failed
    // The controller's message shows first, for the label's message time (10 s)...
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return label->text().startsWith(QStringLiteral("リグに接続できません")); }, 10000));
    // ...and its reason then stays in the tooltip.
    QString reason;
    // Skips the connecting text that the tooltip may hold while attempts are still under way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reason = label->toolTip();
            return reason.startsWith(QStringLiteral("リグ"))
                && reason != QStringLiteral("リグに接続しています");
        },
        15000));
    // The controller's message shows for a while, then a lasting note with the reason kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == QStringLiteral("リグ未接続"); }, 15000));
    EXPECT_TRUE(label->isVisible());
    // The lasting note keeps the same reason that the tooltip held earlier.
    EXPECT_EQ(label->toolTip(), reason);
    EXPECT_FALSE(window->rigControl().isConnected());
}

TEST_F(RigWindowTest, OffUntilChosenInTheSettingsDialog)
{
    // A default RigSettings is not enabled, so open writes nothing to the ini.
    open(RigSettings {});
    EXPECT_FALSE(window->rig().status()->isVisible());
    showPanel(QStringLiteral("6"));
    EXPECT_FALSE(panel->RigFreq->isVisible());
    panel->Text1->setText(QStringLiteral("7025"));
    // With rig control off, F5 leaves the typed "7025" unchanged.
    QTest::keyClick(panel->Text1, Qt::Key_F5);
    EXPECT_EQ(panel->Text1->text(), QStringLiteral("7025"));
    EXPECT_FALSE(context.ini.readOptional(QStringLiteral("Rig"), QStringLiteral("Enabled")).has_value());

    window->menu(MenuItem::rigSetup)->trigger();
    RigSettingsDialog *dialog = window->rig().settingsDialog();
    ASSERT_NE(dialog, nullptr);
    // Waits up to 10 s until the dialog has loaded the makers and models it shows.
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->modelsLoaded(); }, 10000));
    // Every maker and every model shows whole in its box (the dialog cut "ADAT www.adat.").
    QComboBox *makers = dialog->makerList();
    QComboBox *models = dialog->modelList();
    // Each maker is selected in turn, so the model box holds that maker's models when they are
    // measured.
    int widestMaker = 0, widestModel = 0;
    for (int m = 0; m < makers->count(); ++m) {
        widestMaker = std::max(widestMaker, makers->fontMetrics().horizontalAdvance(makers->itemText(m)));
        makers->setCurrentIndex(m);
        for (int i = 0; i < models->count(); ++i)
            widestModel = std::max(widestModel, models->fontMetrics().horizontalAdvance(models->itemText(i)));
    }
    ASSERT_GT(widestModel, 0);
    // Each box must be strictly wider than its longest entry, so no text is cut off.
    EXPECT_GT(makers->width(), widestMaker);
    EXPECT_GT(models->width(), widestModel);
    dialog->makerList()->setCurrentText(QStringLiteral("Hamlib"));
    // Looks the model up by item data 1 rather than by position, then checks the label shown for
    // it.
    const int dummy = dialog->modelList()->findData(1);
    ASSERT_GE(dummy, 0);
    EXPECT_EQ(dialog->modelList()->itemText(dummy), QStringLiteral("Dummy (1)"));
    dialog->modelList()->setCurrentIndex(dummy);
    dialog->enabledBox()->setChecked(true);
    // Accepting must store Enabled and Model, show RigFreq and start readings without reopening
    // the window.
    dialog->accept();

    EXPECT_EQ(context.ini.read(QStringLiteral("Rig"), QStringLiteral("Enabled")), QStringLiteral("1"));
    EXPECT_EQ(context.ini.read(QStringLiteral("Rig"), QStringLiteral("Model")), QStringLiteral("1"));
    EXPECT_TRUE(panel->RigFreq->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->rigControl().reading().has_value(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->rig().status()->isVisible(); }, 5000));

    // Opened again, the dialog shows the stored rig.
    window->menu(MenuItem::rigSetup)->trigger();
    // Read again after reopening, since the pointer from the first opening is not reused.
    dialog = window->rig().settingsDialog();
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->modelsLoaded(); }, 10000));
    EXPECT_EQ(dialog->makerList()->currentText(), QStringLiteral("Hamlib"));
    EXPECT_EQ(dialog->modelList()->currentData().toInt(), 1);
    EXPECT_TRUE(dialog->enabledBox()->isChecked());
    // Rejected, so the second opening leaves the stored settings as they are.
    dialog->reject();
}

} // namespace
