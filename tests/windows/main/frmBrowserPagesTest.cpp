// The main window against the site simulator: pages load in the browser, are fetched again and
// dispatched to their parser; new J-Cluster spots reach the alert cycle; the last J-Cluster page
// survives a source switch; non-spot pages are not parsed; a slow or silent server never holds the
// window and a huge page is cut; the 60-second reload runs for the boards only.
#include "app/Program.h"
#include "tests/windows/main/frmBrowserTestAccess.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "core/MainAlertCycle.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/BlockingFetch.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/PostingPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace qolt;

namespace {

// Stands in for the matcher's outputs. Popup texts and wait-list errors are kept in lists, and
// sound, tool notification and log lines are dropped, so no test plays audio or writes a log
// through the matcher made in SetUp.
class RecordingOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &text, const QString &) override { popups << text; }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &text) override { messages << text; }
    QStringList popups, messages;
};

// The real cycle, with its calls recorded.
class RecordingCycle : public AlertHandoff
{
public:
    // Holds the cycle by reference. The fixture declares `cycle` before `recorder`, so members are
    // destroyed in reverse order and the recorder always goes first, never calling a destroyed
    // cycle.
    explicit RecordingCycle(MainAlertCycle &cycle)
        : m_cycle(cycle)
    {
    }
    // Passed straight on and not recorded; only scans are counted.
    void arrivalSound(const QString &key) override { m_cycle.arrivalSound(key); }
    // Each call is recorded before it is passed on, so a test sees the key and the count the
    // window handed over even when the real cycle's scan finds nothing to alert.
    void scanNewRows(const QString &key, int count) override
    {
        calls << qMakePair(key, count);
        m_cycle.scanNewRows(key, count);
    }
    // One (source key, new row count) pair per scan, in order of arrival; tests that loop over
    // sources clear it per case.
    QList<QPair<QString, int>> calls;

private:
    MainAlertCycle &m_cycle;
};

// Each test builds a fresh context in its own temporary folder, with a site simulator, a scripted
// desktop, and a real matcher and alert cycle. Members are destroyed in reverse order: the window,
// then the program, then the alert parts, then the context.
class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        window.reset(); // the old window and its services go before their context
        program.reset();
        // Every outside address the window uses is built from the simulator's base URL, so pages,
        // boards and link pages are all answered locally.
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(sim.baseUrl());
        // The matcher reads its wait list from MachiList.txt in the home folder. A test that needs
        // the list writes that file after SetUp and before start.
        matcher = std::make_unique<SpotMatcher>(
            context->alert, context->grids, outputs, context->homeFile(QStringLiteral("MachiList.txt")));
        // The cycle is given a callback that ignores its string.
        cycle = std::make_unique<MainAlertCycle>(*context, *matcher, [](const QString &) {});
        recorder = std::make_unique<RecordingCycle>(*cycle);
    }
    void store(const QString &section, const QString &key, const QString &value)
    {
        context->ini.write(section, key, value);
    }
    // The source number goes in as text under LastURL/LastURL. A J-Cluster page is stored as an
    // absolute simulator URL under JClustcfg/LastURL. The old window is dropped before the program
    // is replaced because the window is built on the program's services. With `recorded` false,
    // the program keeps its own handoff, and scans go to the alert cycle the program has itself.
    frmBrowser &start(const QString &source, const QString &jclusterPage = {}, bool recorded = true)
    {
        store(QStringLiteral("LastURL"), QStringLiteral("LastURL"), source);
        if (!jclusterPage.isEmpty())
            store(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(jclusterPage));
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList {});
        if (recorded)
            program->setAlertHandoff(recorder.get());
        // Set before Form_Load so that the first fetch already gives up after 3 s instead of the
        // default.
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
        return *window;
    }
    // Waits for the next finished page and its dispatch.
    bool waitForPage(int timeoutMs = 20000)
    {
        // Only a dispatch that happens after this connect counts. A dispatch that finished before
        // the call is missed, so callers call this right after the step that starts a page.
        bool done = false;
        auto connection
            = QObject::connect(&window->pages(), &SourcePages::pageDispatched, [&] { done = true; });
        const bool ok = QTest::qWaitFor([&] { return done; }, timeoutMs);
        // Disconnecting matters because the lambda captures the local `done`; a later dispatch
        // would otherwise write to a dead stack slot.
        QObject::disconnect(connection);
        // A short extra turn of the event loop lets work queued behind the dispatch run before the
        // caller checks the grid.
        QTest::qWait(50);
        return ok;
    }
    void press(int button)
    {
        // Toolbar buttons are found by object name "Button<n>". In these tests n is the same
        // number used as the source in start: 1 goes to the DXSCAPE world page and 6 to J-Cluster.
        window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button%1").arg(button))->trigger();
    }
    int requestsTo(const QString &path)
    {
        // Counts exact path matches only, so the query string does not matter, and different pages
        // of one site are counted apart.
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }

    SiteSim sim;
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    RecordingOutputs outputs;
    std::unique_ptr<SpotMatcher> matcher;
    std::unique_ptr<MainAlertCycle> cycle;
    std::unique_ptr<RecordingCycle> recorder;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

// Column of the J-Cluster serial number. The tests expect it to fall from row 1 downward, newest
// first.
constexpr int kSerialCol = 8;

QJsonObject spot(const QString &call)
{
    // A spot in the JSON shape sim.addSpots takes. Only the call varies, so tests can tell spots
    // apart by call alone.
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
        { "call", call }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
        { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

} // namespace

TEST_F(PagesTest, JClusterSpotsAreSortedAndNewOnesReachTheAlertCycle)
{
    QFile list(context->homeFile(QStringLiteral("MachiList.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The wait list holds one call, JA9QQQ, written as a CP932 line ending in CRLF. Of the two
    // spots added below, only that one may reach the alert text.
    list.write(toCp932(QStringLiteral("\"\",\"JA9QQQ\",\"\",\"\"\r\n")));
    list.close();
    store(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    store(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));

    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"));
    ASSERT_TRUE(waitForPage());
    ASSERT_EQ(context->alert.JC, 1);
    SpotGrid &grid = w.grid();
    ASSERT_FALSE(grid.TextMatrix(1, kSerialCol).isEmpty());
    // Each row's serial must be above the next row's: for example, row 1 at 25 and row 2 at 24,
    // down to row 25.
    for (int r = 2; r <= 25; ++r)
        EXPECT_GT(grid.TextMatrix(r - 1, kSerialCol).toInt(), grid.TextMatrix(r, kSerialCol).toInt()) << r;
    // The first page only fills the grid, so the recorder stays empty.
    EXPECT_TRUE(recorder->calls.isEmpty()); // the first load counts nothing as new

    // The two new spots push this old top row down to row 3, which is checked after the reload.
    const int top = grid.TextMatrix(1, kSerialCol).toInt();
    ASSERT_GT(sim.addSpots(QStringLiteral("jcluster"),
                  QJsonArray { spot(QStringLiteral("JA9QQQ")), spot(QStringLiteral("JA8RRR")) }),
        0);
    w.menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(waitForPage());
    // One reload with two new spots gives exactly one scan, keyed "JCLUSTER" with count 2.
    ASSERT_EQ(recorder->calls.size(), 1);
    EXPECT_EQ(recorder->calls[0], qMakePair(QStringLiteral("JCLUSTER"), 2));
    EXPECT_EQ(grid.TextMatrix(3, kSerialCol).toInt(), top);
    // The new rows 1 and 2 are marked in 0xC0FFFF in every column. Row 3, the old top, stays
    // white.
    for (int c = 0; c < grid.Cols(); ++c) {
        EXPECT_EQ(grid.CellBackColor(1, c), 0xC0FFFFu);
        EXPECT_EQ(grid.CellBackColor(2, c), 0xC0FFFFu);
        EXPECT_EQ(grid.CellBackColor(3, c), 0xFFFFFFu);
    }
    EXPECT_TRUE(context->alert.AlertText.contains(QStringLiteral("JA9QQQ")));
    EXPECT_FALSE(context->alert.AlertText.contains(QStringLiteral("JA8RRR")));
}

TEST_F(PagesTest, TheWindowsOwnAlertCycleScansTheNewSpots)
{
    store(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"), false);
    ASSERT_TRUE(waitForPage());
    // With `recorded` false the program's own cycle runs. With the list check off, the alert call
    // set to JA9QQQ, and the alert kind "Off", the new JA9QQQ spot must still reach the alert
    // text.
    context->alert.ListCheck = 0;
    context->alert.AlertCall = QStringLiteral("JA9QQQ");
    context->alert.AlertKind = QStringLiteral("Off");
    sim.addSpots(QStringLiteral("jcluster"), QJsonArray { spot(QStringLiteral("JA9QQQ")) });
    w.menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(waitForPage());
    EXPECT_TRUE(context->alert.AlertText.contains(QStringLiteral("JA9QQQ")))
        << qPrintable(context->alert.AlertText);
    // ScanBusy back at 0 shows the scan ran to its end and released its flag.
    EXPECT_EQ(context->alert.ScanBusy, 0);
}

TEST_F(PagesTest, ChangedDxAndBoardPagesRunTheAlertCycleWithTheirKeys)
{
    struct Case {
        const char *source, *site, *key;
    };
    // Each board or DX source pairs its toolbar number, its simulator site and the key the window
    // hands to the cycle.
    for (const Case &c : { Case { "1", "dxscape", "DXSCAPE" }, Case { "2", "dxsummit", "DXSUMIT" },
             Case { "3", "cwboard", "CWIDO" }, Case { "4", "board50", "IN50M" },
             Case { "5", "board144", "IN144M" } }) {
        SCOPED_TRACE(c.key);
        // Calls from the previous case are cleared, and its window goes before the new program is
        // made.
        recorder->calls.clear();
        window.reset();
        frmBrowser &w = start(QLatin1String(c.source));
        ASSERT_TRUE(waitForPage());
        ASSERT_FALSE(w.grid().TextMatrix(1, 2).isEmpty());
        w.menu(MenuItem::reload)->trigger();
        ASSERT_TRUE(waitForPage());
        // Neither the first load nor a reload of an unchanged page counts rows as new.
        EXPECT_TRUE(recorder->calls.isEmpty()); // first load, then an unchanged page
        ASSERT_GT(sim.addSpots(QLatin1String(c.site), 2), 0);
        w.menu(MenuItem::reload)->trigger();
        ASSERT_TRUE(waitForPage());
        ASSERT_EQ(recorder->calls.size(), 1);
        EXPECT_EQ(recorder->calls[0].first, QLatin1String(c.key));
        // The count is only required to be positive because the sites' pages may show the two
        // added spots in different numbers of rows.
        EXPECT_GT(recorder->calls[0].second, 0);
    }
}

TEST_F(PagesTest, SwitchingAwayAndBackBringsBackTheLastNonAspPage)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    // An .asp page is visited on the J-Cluster site. The switch below must not bring it back in
    // place of the stored spot page.
    w.browser().Navigate(sim.url(QStringLiteral("/jcluster/search.asp")));
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(context->main.CurrentURL, sim.url(QStringLiteral("/jcluster/search.asp")));
    press(1);
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(context->main.CurrentURL, context->sites.dxscapeWorldPage());
    press(6);
    // CurrentURL is already set to the stored spot page when the button is pressed, before the
    // page has loaded.
    EXPECT_EQ(context->main.CurrentURL, sim.url(QStringLiteral("/jcluster/spot3.html")));
    ASSERT_TRUE(waitForPage());
    EXPECT_TRUE(recorder->calls.isEmpty());
}

TEST_F(PagesTest, IndexPagesHideThePanelsAndAreNotParsed)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    // The J-Cluster spot page shows Frame2. The index page hides it and disables goTOP.
    EXPECT_TRUE(w.Frame2()->isVisible());
    const QStringList before = w.grid().rowTexts(1);
    // Spots are added before the index page loads. If the page were parsed, row 1 would change, so
    // an unchanged row shows it was not.
    sim.addSpots(QStringLiteral("jcluster"), 2);
    w.browser().Navigate(sim.url(QStringLiteral("/jcluster/index.html")));
    ASSERT_TRUE(waitForPage());
    EXPECT_FALSE(w.Frame2()->isVisible());
    EXPECT_FALSE(w.menu(MenuItem::goTOP)->isEnabled());
    EXPECT_EQ(w.grid().rowTexts(1), before);
    EXPECT_FALSE(context->main.JClusterEnglish);
}

// The longest time the event loop stood still while `waitMs` passed: a 10 ms timer that cannot
// fire is a window that cannot repaint or take input.
qint64 longestStandstill(int waitMs)
{
    QElapsedTimer clock, sinceTick;
    clock.start();
    sinceTick.start();
    qint64 longest = 0;
    QTimer tick;
    // Each tick records the gap since the last tick and restarts the clock. A 300 ms block in the
    // loop shows up as a gap of about 300 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = qMax(longest, sinceTick.restart()); });
    tick.start(10);
    QTest::qWait(waitMs);
    // The gap after the last tick counts too, so a stall at the very end of the wait is not
    // missed.
    return qMax(longest, sinceTick.elapsed());
}

TEST_F(PagesTest, ASlowOrSilentServerNeverHoldsTheWindow)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    const QStringList before = w.grid().rowTexts(1);
    sim.addSpots(QStringLiteral("jcluster"), 2);

    // Silent: the window goes on while it waits, and after the timeout the page is as it was.
    w.Inet1().setRequestTimeout(1000);
    // Every path answers slowly, and the window's timeout is 1 s. Emitting DocumentComplete starts
    // the fetch that follows a browser load.
    ASSERT_TRUE(sim.setFailure(QStringLiteral("*"), SiteSim::Failure::Slow, 30));
    QElapsedTimer clock;
    clock.start();
    emit w.browser().DocumentComplete(context->main.CurrentURL);
    // The emit must return at once, so the fetch cannot be blocking the caller.
    EXPECT_LT(clock.elapsed(), 500);
    const qint64 standstill = longestStandstill(1500);
    std::printf(
        "longest standstill while the page was fetched: %lld ms\n", static_cast<long long>(standstill));
    // Over 1.5 s the loop never stood still for 400 ms. After the timeout the grid still shows the
    // old rows, and nothing was scanned.
    EXPECT_LT(standstill, 400);
    EXPECT_EQ(w.grid().rowTexts(1), before);
    EXPECT_TRUE(recorder->calls.isEmpty());

    // Slow but within the timeout: the page is dispatched once it arrives.
    w.Inet1().setRequestTimeout(5000);
    // The delay is now within the 5 s timeout, so the page arrives late but is used.
    ASSERT_TRUE(sim.setFailure(QStringLiteral("*"), SiteSim::Failure::Slow, 1.0));
    emit w.browser().DocumentComplete(context->main.CurrentURL);
    // Checked right after the emit: the old rows remain until the answer comes.
    EXPECT_EQ(w.grid().rowTexts(1), before) << "dispatched before the page came";
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.grid().rowTexts(1) != before; }, 4000));

    // The source changed while the page was on its way: the late page is not dispatched.
    const QStringList now = w.grid().rowTexts(1);
    sim.addSpots(QStringLiteral("jcluster"), 1);
    emit w.browser().DocumentComplete(context->main.CurrentURL);
    // While the fetch is in flight the source is switched to DXSCAPE, then restored after the
    // answer has come. The unchanged grid shows that a page arriving for another source is
    // dropped.
    const Source source = context->main.SourceNumber;
    context->main.SourceNumber = Source::Dxscape;
    QTest::qWait(1800);
    context->main.SourceNumber = source;
    EXPECT_EQ(w.grid().rowTexts(1), now);
}

TEST_F(PagesTest, AHugePageIsReadUpToTheCapAndSaidSo)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    const QStringList before = w.grid().rowTexts(1);
    sim.addSpots(QStringLiteral("jcluster"), 2);
    // The simulator answers this page with twice the cap, so the window must stop reading at the
    // cap.
    ASSERT_TRUE(sim.setHugeAnswer(QUrl(context->main.CurrentURL).path(), 2 * kMaxPageBytes));
    emit w.browser().DocumentComplete(context->main.CurrentURL);
    auto *bar = w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage().contains(u"大きすぎる"); }, 15000))
        << bar->currentMessage().toStdString();
    // The read part is still parsed: the new spots at the top of the page reach row 1, and the
    // status bar says the page was too large.
    EXPECT_NE(w.grid().rowTexts(1), before) << "the spots at the page's top are shown";
}

TEST_F(PagesTest, ANavigationErrorShowsTheShippedNoticePage)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    // A navigation that cannot complete. The window then loads qrx.htm from its home folder, and
    // that file holds the Japanese notice.
    w.browser().Navigate(QStringLiteral("http://127.0.0.1:9/nothing.html"));
    const QString notice = context->homeFile(QStringLiteral("qrx.htm"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w.browser().LocationURL() == QUrl::fromLocalFile(notice).toString(); }, 20000))
        << qPrintable(w.browser().LocationURL());
    QFile page(notice);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("ページを読み込めませんでした")));
    // The title changes a little after the notice loads, hence the separate wait.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w.windowTitle().startsWith(QStringLiteral("QOLT  QRX")); }, 5000))
        << qPrintable(w.windowTitle());
}

TEST_F(PagesTest, SixtySecondModeReloadsBoardsOnlyAfterTheBrowserWentIdle)
{
    frmBrowser &w = start(QStringLiteral("1"));
    ASSERT_TRUE(waitForPage());
    // The reload interval is cut to 300 ms so the test does not wait a minute per reload.
    frmBrowserTestAccess::setReloadInterval(w, 300);
    w.menu(MenuItem::sec60)->trigger();
    EXPECT_TRUE(w.menu(MenuItem::sec60)->isChecked());
    // On a DX page, 60-second mode leaves the reload timer off. The page's own load and its fetch
    // are the only requests, 2 at most.
    EXPECT_FALSE(w.pages().reLoadTimer()->isActive()); // a DX page starts nothing
    QTest::qWait(1200);
    EXPECT_LE(requestsTo(QStringLiteral("/dxscape/ww25.html")), 2); // the load and its fetch

    press(4);
    const QString board = QUrl(context->sites.board50()).path();
    // On the 50 MHz board the timer runs, and at least 6 requests arrive within 15 s, each
    // interval 300 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo(board) >= 6; }, 15000)) << requestsTo(board);
    EXPECT_EQ(w.pages().reLoadTimer()->interval(), 300);

    // Turning the mode off stops the timer. After 300 ms to settle, one more second brings no
    // request to the board.
    w.menu(MenuItem::sec00)->trigger();
    EXPECT_FALSE(w.pages().reLoadTimer()->isActive());
    QTest::qWait(300);
    const int settled = requestsTo(board);
    QTest::qWait(1000);
    EXPECT_EQ(requestsTo(board), settled);
}

TEST_F(PagesTest, OnlyAJClusterSpotPageThatCameInIsShownAgain)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    const QString spotPage = sim.url(QStringLiteral("/jcluster/spot3.html"));

    // goTOP asks for the base without its "/": the site sends it on to its top page.
    w.menu(MenuItem::goTOP)->trigger();
    ASSERT_TRUE(waitForPage());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w.browser().LocationURL() == sim.url(QStringLiteral("/jcluster/")); }, 10000))
        << qPrintable(w.browser().LocationURL());

    // A page the site does not have, and the notice page after a navigation error.
    w.browser().Navigate(sim.url(QStringLiteral("/jcluster/gone.html")));
    ASSERT_TRUE(waitForPage());
    w.browser().Navigate(QStringLiteral("http://127.0.0.1:9/nothing.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.browser().LocationURL().startsWith(u"file:"); }, 20000));
    // The result is not checked. The notice page may or may not give a dispatch; this only gives
    // it time.
    waitForPage(5000);

    // Neither the missing page nor the notice replaced the stored J-Cluster page: only a spot page
    // that came in is kept.
    EXPECT_EQ(context->ini.read(QStringLiteral("JClustcfg"), QStringLiteral("LastURL")), spotPage);
    press(1);
    ASSERT_TRUE(waitForPage());
    press(6);
    EXPECT_EQ(context->main.CurrentURL, spotPage);
    ASSERT_TRUE(waitForPage());
    EXPECT_FALSE(w.grid().TextMatrix(1, kSerialCol).isEmpty());

    // And after a restart.
    w.close();
    window.reset();
    // After the restart no J-Cluster page is passed in, so CurrentURL comes from the stored value
    // alone.
    start(QStringLiteral("6"));
    EXPECT_EQ(context->main.CurrentURL, spotPage);
}

TEST_F(PagesTest, APageRedirectedToAnotherPortIsStillParsed)
{
    SiteSim other;
    ASSERT_TRUE(other.isRunning());
    // Both redirect codes send the DX page to a second simulator on another port. The window's own
    // fetch must follow the redirect, or row 1 stays empty.
    for (const int status : { 301, 302 }) {
        SCOPED_TRACE(status);
        window.reset();
        ASSERT_TRUE(sim.setRedirect(
            QStringLiteral("/dxscape/ww25.html"), other.url(QStringLiteral("/dxscape/ww25.html")), status));
        frmBrowser &w = start(QStringLiteral("1"));
        ASSERT_TRUE(waitForPage());
        EXPECT_FALSE(w.grid().TextMatrix(1, 2).isEmpty()) << "the second fetch gave up on the redirect";
    }
}

TEST_F(PagesTest, ThePostingPanelHiddenBySwitchOrPageNeitherTakesKeysNorNeedsTwoClicks)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot3.html"));
    ASSERT_TRUE(waitForPage());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    PostingPanel *panel = w.Frame1();
    const auto clickSendInfo = [&] {
        // Clearing the active menu action makes each click open the item afresh instead of closing
        // a menu left open.
        w.menuBar()->setActiveAction(nullptr);
        QTest::mouseClick(w.menuBar(), Qt::LeftButton, {},
            w.menuBar()->actionGeometry(w.menu(MenuItem::sendDxspot)).center());
    };
    const auto posts = [&] {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"POST" || r.path.contains(u"jcv") || r.path.contains(u"spotin") ? 1 : 0;
        return n;
    };
    clickSendInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 2000));
    panel->Text1->setText(QStringLiteral("7023.5"));
    panel->Text2->setText(QStringLiteral("JA1ABC"));

    // A source switch from the toolbar hides the panel: Alt+W and F1 no longer reach it.
    QTest::mouseClick(
        w.Toolbar1()->widgetForAction(w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button1"))),
        Qt::LeftButton);
    ASSERT_TRUE(waitForPage());
    EXPECT_FALSE(panel->isVisible());
    // Requests are cleared first, so only those caused by the keys below count.
    sim.clearRequests();
    QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::qWait(300);
    EXPECT_EQ(posts(), 0) << "Alt+W posted from the hidden panel";
    // The hidden panel's frequency field must not keep the focus either.
    EXPECT_FALSE(panel->Text1->hasFocus());

    // The first "Send Info" click shows it again.
    clickSendInfo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 2000));

    // A non-spot page hides it the same way; back on a spot page one click shows it.
    press(6);
    // Back on J-Cluster, the panel is shown again with one click before the index page hides it.
    ASSERT_TRUE(waitForPage());
    clickSendInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 2000));
    w.browser().Navigate(sim.url(QStringLiteral("/jcluster/index.html")));
    ASSERT_TRUE(waitForPage());
    EXPECT_FALSE(panel->isVisible());
    w.browser().Navigate(sim.url(QStringLiteral("/jcluster/spot3.html")));
    ASSERT_TRUE(waitForPage());
    clickSendInfo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 2000));
}

TEST_F(PagesTest, ASourceSwitchLeavesNoNewMarksOrCountOfThePreviousSource)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"));
    ASSERT_TRUE(waitForPage());
    ASSERT_GT(sim.addSpots(QStringLiteral("jcluster"), 2), 0);
    w.menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(waitForPage());
    // After a reload with two new spots, row 1 is marked and the dispatcher counts 2 new rows.
    ASSERT_EQ(w.grid().CellBackColor(1, 0), 0xC0FFFFu);
    ASSERT_EQ(w.pages().dispatcher().jclusterState().newRowCount, 2);

    QTest::mouseClick(
        w.Toolbar1()->widgetForAction(w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button1"))),
        Qt::LeftButton);
    // Checked before the next page comes in: the switch itself clears every mark, in every row and
    // column, and resets the count to 0.
    for (int r = 1; r < w.grid().Rows(); ++r)
        for (int c = 0; c < w.grid().Cols(); ++c)
            ASSERT_EQ(w.grid().CellBackColor(r, c), 0xFFFFFFu) << r << "," << c;
    EXPECT_EQ(w.pages().dispatcher().jclusterState().newRowCount, 0);
    EXPECT_TRUE(waitForPage());
}

// Whether anything listens to an object's signal (QObject keeps the question to itself).
struct ConnectionPeek : QObject {
    // isSignalConnected is protected in QObject; this subclass only makes it callable from the
    // test.
    bool connected(const QMetaMethod &signal) const { return isSignalConnected(signal); }
};

TEST_F(PagesTest, EveryMenuItemDoesSomethingOrSaysWhyAndEveryLinkPageIsServed)
{
    frmBrowser &w = start(QStringLiteral("1"));
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        QAction *item = w.menu(MenuItem(i));
        // Separators, hidden items and items that hold a submenu are skipped; only items that act
        // on their own are checked.
        if (item->isSeparator() || !item->isVisible() || item->menu())
            continue;
        const bool acts = static_cast<ConnectionPeek *>(static_cast<QObject *>(item))->connected(triggered);
        // A disabled item passes if its tooltip says something other than its own text.
        const bool saysWhy
            = !item->isEnabled() && !item->toolTip().isEmpty() && item->toolTip() != item->text();
        EXPECT_TRUE(acts || saysWhy) << kMenuItemNames[i];
    }

    // The link menus' pages are there at the addresses the menus open.
    const OutsideServices &s = context->sites;
    for (const QString &url : { s.jarl(), s.zenrinMap(), s.surveyMap(), s.surveyMountains(), s.worldMap(),
             s.foreignMinistry(), s.ionosphere(), s.spaceWeatherForecast(), s.dxLogSearch(),
             s.dxscapeSearchPage(), s.boardOperatorHome() }) {
        // Each link page must answer 200 within 5 s from the simulator at the address the menu
        // opens.
        const FetchResult page = blockingFetch(QUrl(url), 5000);
        EXPECT_EQ(page.status, 200) << qPrintable(url);
    }

    // The beacon page that is not installed: a Japanese notice with the place to put it.
    const QString missing = dir.filePath(QStringLiteral("50MHz ビーコン周波数.htm"));
    // While the beacon file is missing, the address is a data: page. Percent-decoded, it must
    // contain "置いてください" and the HTML-escaped folder path.
    const QString notice = beaconPageAddress(missing);
    ASSERT_TRUE(notice.startsWith(u"data:text/html"));
    const QString text = QUrl::fromPercentEncoding(notice.toLatin1());
    EXPECT_TRUE(text.contains(u"置いてください")) << qPrintable(text);
    EXPECT_TRUE(text.contains(dir.path().toHtmlEscaped()));
    QFile page(missing);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // Once the file exists, even empty, the address is its plain file URL.
    EXPECT_EQ(beaconPageAddress(missing), QUrl::fromLocalFile(missing).toString());
}

TEST_F(PagesTest, ThePostsAnswerIsInTheStatusBarAndAWithdrawalIsAskedFirst)
{
    // Source 3 is the CW board, where the panel posts. All five fields are filled so the post can
    // go out.
    frmBrowser &w = start(QStringLiteral("3"));
    ASSERT_TRUE(waitForPage());
    w.menu(MenuItem::sendDxspot)->trigger();
    PostingPanel *panel = w.Frame1();
    ASSERT_TRUE(panel->isVisible());
    panel->Text1->setText(QStringLiteral("7023.5"));
    panel->Text2->setText(QStringLiteral("JA1ABC"));
    panel->Text3->setText(QStringLiteral("1001"));
    panel->Text4->setText(QStringLiteral("TEST"));
    panel->Text5->setText(QStringLiteral("JA1ZZZ"));
    auto *bar = w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    const QString board = QUrl(context->sites.cwBoard()).path();

    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage() == u"送信しました"; }, 10000))
        << qPrintable(bar->currentMessage());

    // The board answers 403; the status bar must start with the refusal text carrying that code.
    ASSERT_TRUE(sim.setFailure(board, SiteSim::Failure::Error, 0, 403));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return bar->currentMessage().startsWith(u"サイトが受け付けませんでした（403）"); }, 10000))
        << qPrintable(bar->currentMessage());

    // The connection is closed without an answer; the message must say there was no response.
    ASSERT_TRUE(sim.setFailure(board, SiteSim::Failure::Close));
    QTest::mouseClick(panel->Command1, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentMessage().contains(u"応答がありません"); }, 10000))
        << qPrintable(bar->currentMessage());
    sim.setFailure(board, SiteSim::Failure::None);

    // The withdrawal: "No" sends nothing.
    panel->Command3->setEnabled(true);
    sim.clearRequests();
    QTest::mouseClick(panel->Command3, Qt::LeftButton);
    EXPECT_EQ(desktop.callsOf(QStringLiteral("AskYesNo")).size(), 1);
    QTest::qWait(300);
    for (const SimRequest &r : sim.requests())
        EXPECT_NE(r.method, u"POST") << "withdrawn without a yes";
}
