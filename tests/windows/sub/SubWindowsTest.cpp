// The two sub-windows as the user opens them from the main window's ＭultiMoni menu, against the
// site simulator: their fetch cycle as the simulator records it, new spots painted and scanned
// into the alert log (-LL), the grid events on real mouse events, and what closing gives back to
// the main window; a double click hands a row to the award-table stand-in; the CODE cells carry the
// operator's log marks. The fetch cycle runs on a short interval here.
#include "E2eHome.h"
#include "PeerProcess.h"
#include "app/Program.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/GridFilterBar.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridModel.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/frmBrowser.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/sub/frmSubWindowin.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kJClusterPage = QStringLiteral("/jcluster/spot25.html");
const QString kDxPage = QStringLiteral("/dxscape/ww25.html");
const QString kCwPage = QStringLiteral("/cwboard/cwido.cgi");
const QString kBoardPage = QStringLiteral("/board50/rt50.cgi");
constexpr quint32 kNew = 0xC0FFFF;
constexpr quint32 kOld = 0xFFFFFF;

bool waitFor(const std::function<bool()> &done, int ms = 20000)
{
    return QTest::qWaitFor(done, ms);
}

int linesWith(const QString &text, const QString &what)
{
    int n = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        n += line.contains(what) ? 1 : 0;
    return n;
}

class SubWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
        home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(kJClusterPage));
    }

    frmBrowser &start(const QString &source, const QStringList &commandLine = {})
    {
        window.reset();
        home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), source);
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(home.path());
        context->sites = OutsideServices(sim.baseUrl());
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), commandLine);
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
        return *window;
    }

    // The GETs of these pages that the transfer controls made (not the browser), oldest first.
    QStringList transferGets(const QStringList &paths) const
    {
        QStringList gets;
        for (const SimRequest &r : sim.requests()) {
            const QString agent = r.headers.value(QStringLiteral("User-Agent"));
            if (r.method == u"GET" && paths.contains(r.path)
                && !agent.contains(QStringLiteral("QtWebEngine")))
                gets << r.path;
        }
        return gets;
    }

    frmSubWindow &openDomesticAndDx(int intervalMs)
    {
        window->menu(MenuItem::subWinDXIN)->trigger();
        frmSubWindow *sub = window->windows().subWindow();
        EXPECT_NE(sub, nullptr);
        sub->setFetchInterval(intervalMs);
        return *sub;
    }
    frmSubWindowin &openDomesticOnly(int intervalMs)
    {
        window->menu(MenuItem::subWin_IN)->trigger();
        frmSubWindowin *sub = window->windows().subWindowIn();
        EXPECT_NE(sub, nullptr);
        sub->setFetchInterval(intervalMs);
        return *sub;
    }

    void rightClick(QWidget *target, const QPoint &at, bool press)
    {
        if (press)
            QTest::mousePress(target, Qt::RightButton, {}, at);
        else
            QTest::mouseRelease(target, Qt::RightButton, {}, at);
    }
    QPoint headerCell(SpotGridView *view, int col)
    {
        return QPoint(view->horizontalHeader()->sectionViewportPosition(col) + 4, 4);
    }
    QPoint cell(SpotGridView *view, int row, int col)
    {
        const QModelIndex index = view->model()->index(row - 1, col);
        return view->visualRect(index).center();
    }

    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

QJsonObject jclusterSpot(const QString &call)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
        { "call", call }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
        { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

QJsonObject dxSpot(const QString &call, const QString &time)
{
    return QJsonObject { { "call", call }, { "time", time }, { "freq", "14025.0" }, { "remarks", "CW UP 1" },
        { "from", "JA1ZZZ" } };
}

QJsonObject cwEntry(const QString &call)
{
    return QJsonObject { { "date", "12/05" }, { "time", "12:34" }, { "from", "JA1ZZZ" }, { "freq", "7023.5" },
        { "call", call }, { "code", "JCC 1001" }, { "remarks", "TNX" }, { "class", "new" } };
}

QJsonObject boardEntry(const QString &call)
{
    return QJsonObject { { "date", "05/12" }, { "time", "12:34" }, { "from", "JA1ZZZ" }, { "freq", "50.123" },
        { "call", call }, { "code", "" }, { "remarks", "TEST" } };
}

} // namespace

// Opening starts both fetches together; then the timer fetches J-Cluster and DXSCAPE in turn.
// Choosing the Japan page of DXSCAPE in the main window fetches it at once.
TEST_F(SubWindowsTest, DomesticAndDxWindowFetchesBothAtOnceThenInTurn)
{
    start(QStringLiteral("3"));
    const QStringList pages { kJClusterPage, kDxPage };
    frmSubWindow &sub = openDomesticAndDx(1000);
    QElapsedTimer clock;
    clock.start();
    qint64 first = -1;
    ASSERT_TRUE(waitFor([&] {
        const qsizetype seen = transferGets(pages).size();
        if (seen >= 1 && first < 0)
            first = clock.elapsed();
        return seen >= 2;
    }));
    EXPECT_LT(clock.elapsed() - first, 1000);
    QStringList opening = transferGets(pages).mid(0, 2);
    opening.sort();
    EXPECT_EQ(opening, (QStringList { kDxPage, kJClusterPage }));
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("QOLT SubWindow 国内＆ＤＸ"));
    EXPECT_EQ(context->main.SubWindowMode, 2);

    ASSERT_TRUE(waitFor([&] { return transferGets(pages).size() >= 6; }));
    EXPECT_EQ(
        transferGets(pages).mid(2, 4), (QStringList { kJClusterPage, kDxPage, kJClusterPage, kDxPage }));
    // Each status menu names its source: two menus of one number would not say which is which.
    EXPECT_TRUE(waitFor([&] {
        return sub.SiteFlg3()->text() == u"J-ｸﾗｽﾀ Wait12" && sub.SiteFlg4()->text() == u"DXSCAPE Wait12";
    }));

    sub.setFetchInterval(600000);
    window->menu(MenuItem::JA25)->trigger();
    EXPECT_TRUE(waitFor([&] { return transferGets({ QStringLiteral("/dxscape/ja25.html") }).size() == 1; }));
}

// A new J-Cluster spot and a new DXSCAPE line are painted and scanned, each alerting once; the
// loads after them, unchanged, alert nothing.
TEST_F(SubWindowsTest, NewSpotsOfBothSourcesArePaintedAndAlertOnce)
{
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral(",JA9QQQ,,"), QStringLiteral(",VK9QQQ,DX,") }));
    for (const char *key : { "JC", "DXSC", "ListChk" })
        home.setIni(QStringLiteral("MailConfig"), QLatin1String(key), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
    start(QStringLiteral("3"), { QStringLiteral("-LL") });
    frmSubWindow &sub = openDomesticAndDx(400);
    SpotGrid &jcluster = sub.grid(SubGrid::Upper);
    SpotGrid &dx = sub.grid(SubGrid::Lower);
    ASSERT_TRUE(
        waitFor([&] { return !jcluster.TextMatrix(1, 2).isEmpty() && !dx.TextMatrix(1, 2).isEmpty(); }));
    // Nothing is new on the first load; the wait list watches both sources.
    EXPECT_TRUE(sub.Image4()->isVisibleTo(&sub));
    EXPECT_TRUE(home.alertLog().isEmpty());

    sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9QQQ")) });
    ASSERT_TRUE(waitFor([&] { return home.alertLog().contains(QStringLiteral("JA9QQQ")); }));
    EXPECT_EQ(jcluster.TextMatrix(1, 2), u"JA9QQQ");
    EXPECT_EQ(jcluster.CellBackColor(1, 0), kNew);
    EXPECT_EQ(jcluster.CellBackColor(2, 0), kOld);

    sim.addSpots(
        QStringLiteral("dxscape"), QJsonArray { dxSpot(QStringLiteral("VK9QQQ"), QStringLiteral("0102Z")) });
    ASSERT_TRUE(waitFor([&] { return home.alertLog().contains(QStringLiteral("VK9QQQ")); }));
    EXPECT_EQ(dx.TextMatrix(1, 2).trimmed(), u"VK9QQQ");
    EXPECT_EQ(dx.CellBackColor(1, 0), kNew);
    EXPECT_EQ(dx.CellBackColor(2, 0), kOld);

    const int seen = transferGets({ kJClusterPage, kDxPage }).size();
    ASSERT_TRUE(waitFor([&] { return transferGets({ kJClusterPage, kDxPage }).size() >= seen + 4; }));
    QTest::qWait(200);
    const QString log = home.alertLog();
    EXPECT_EQ(linesWith(log, QStringLiteral("JA9QQQ")), 1) << qPrintable(log);
    EXPECT_EQ(linesWith(log, QStringLiteral("VK9QQQ")), 1) << qPrintable(log);
}

// Right-pressing the DX grid's "Time" header switches its times to Japan time and back; a
// right press elsewhere shows the cell in lower case until the release; the wheel moves the grid
// the pointer is over by one row; Esc releases a waiting scan.
TEST_F(SubWindowsTest, DomesticAndDxGridEventsOnRealMouseEvents)
{
    start(QStringLiteral("3"));
    sim.addSpots(QStringLiteral("dxscape"),
        QJsonArray { dxSpot(QStringLiteral("VK9TTT"), QStringLiteral("2034Z")),
            dxSpot(QStringLiteral("VK9UUU"), QStringLiteral("1234Z")) });
    frmSubWindow &sub = openDomesticAndDx(600000);
    SpotGrid &dx = sub.grid(SubGrid::Lower);
    SpotGrid &jcluster = sub.grid(SubGrid::Upper);
    ASSERT_TRUE(
        waitFor([&] { return dx.TextMatrix(2, 0) == u"2034Z" && !jcluster.TextMatrix(1, 2).isEmpty(); }));
    ASSERT_EQ(dx.TextMatrix(1, 0), u"1234Z");

    QWidget *dxHeader = sub.MSFlexGrid4()->horizontalHeader()->viewport();
    rightClick(dxHeader, headerCell(sub.MSFlexGrid4(), 0), true);
    EXPECT_EQ(dx.TextMatrix(1, 0), u"2134J");
    EXPECT_EQ(dx.TextMatrix(2, 0), u"0534J");
    rightClick(dxHeader, headerCell(sub.MSFlexGrid4(), 0), false);
    EXPECT_EQ(dx.TextMatrix(0, 0), u"Time");
    rightClick(dxHeader, headerCell(sub.MSFlexGrid4(), 0), true);
    rightClick(dxHeader, headerCell(sub.MSFlexGrid4(), 0), false);
    EXPECT_EQ(dx.TextMatrix(1, 0), u"1234Z");
    EXPECT_EQ(dx.TextMatrix(2, 0), u"2034Z");

    // The J-Cluster header is a cell like any other.
    QWidget *jHeader = sub.MSFlexGrid3()->horizontalHeader()->viewport();
    rightClick(jHeader, headerCell(sub.MSFlexGrid3(), 2), true);
    EXPECT_EQ(jcluster.TextMatrix(0, 2), u"call");
    rightClick(jHeader, headerCell(sub.MSFlexGrid3(), 2), false);
    EXPECT_EQ(jcluster.TextMatrix(0, 2), u"CALL");
    const QString call = jcluster.TextMatrix(1, 2);
    QWidget *jCells = sub.MSFlexGrid3()->viewport();
    rightClick(jCells, cell(sub.MSFlexGrid3(), 1, 2), true);
    EXPECT_EQ(jcluster.TextMatrix(1, 2), call.toLower());
    rightClick(jCells, cell(sub.MSFlexGrid3(), 1, 2), false);
    EXPECT_EQ(jcluster.TextMatrix(1, 2), call);

    // The pointer over the J-Cluster grid gives it the wheel; two notches still move one row.
    QTest::mouseMove(jCells, cell(sub.MSFlexGrid3(), 2, 1));
    ASSERT_TRUE(waitFor([&] { return sub.wheelFlag(SubGrid::Upper) == 1; }, 3000));
    EXPECT_EQ(sub.wheelFlag(SubGrid::Lower), 0);
    const QPoint at = cell(sub.MSFlexGrid3(), 2, 1);
    QWheelEvent wheel(at, jCells->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(jCells, &wheel);
    EXPECT_EQ(jcluster.TopRow(), 2);
    EXPECT_EQ(dx.TopRow(), 1);

    context->alert.ScanBusy = 1;
    QTest::keyClick(sub.MSFlexGrid3(), Qt::Key_Escape);
    EXPECT_EQ(context->alert.ScanBusy, 0);
}

// Closing a sub-window writes its place (and the J-Cluster widths) and gives the main window back
// its data panel and, on the three boards, its 60-second reload (also with the data panel off).
TEST_F(SubWindowsTest, ClosingWritesThePlaceAndHandsTheMainWindowBack)
{
    home.setIni(QStringLiteral("WWWTimer"), QStringLiteral("WWWTM60"), QStringLiteral("True"));
    frmBrowser &w = start(QStringLiteral("4"));
    ASSERT_TRUE(waitFor([&] { return w.pages().reLoadTimer()->isActive(); }));

    frmSubWindow &sub = openDomesticAndDx(600000);
    EXPECT_FALSE(w.pages().reLoadTimer()->isActive());
    EXPECT_FALSE(w.Frame2()->isVisibleTo(&w));
    sub.move(40, 100); // where the domestic-only window below fits the test's screen too
    sub.grid(SubGrid::Upper).setColWidth(0, 705);
    w.pages().dispatcher().jclusterState().lastTopSerial = 77;
    w.pages().dispatcher().pageState().newRowCount = 3;
    const int top = toTwips(sub.y());
    const int left = toTwips(sub.x());
    sub.frmCls()->trigger();
    EXPECT_EQ(w.windows().subWindow(), nullptr);
    EXPECT_EQ(context->main.SubWindowMode, 0);
    EXPECT_EQ(home.ini(QStringLiteral("subWWWPOS"), QStringLiteral("subWWWPOSTop")), QString::number(top));
    EXPECT_EQ(home.ini(QStringLiteral("subWWWPOS"), QStringLiteral("subWWWPOSLeft")), QString::number(left));
    EXPECT_EQ(home.ini(QStringLiteral("JClustcfg"), QStringLiteral("0G3ColWidth")), u"705");
    EXPECT_EQ(w.pages().dispatcher().jclusterState().lastTopSerial, 0);
    EXPECT_EQ(w.pages().dispatcher().pageState().newRowCount, 0);
    EXPECT_TRUE(w.pages().reLoadTimer()->isActive());
    EXPECT_TRUE(w.Frame2()->isVisibleTo(&w));

    // The next sub-window opens where the last one closed, and on the 144 MHz board the reload
    // comes back as well.
    w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button5"))->trigger();
    ASSERT_TRUE(waitFor([&] { return w.pages().reLoadTimer()->isActive(); }));
    frmSubWindowin &domestic = openDomesticOnly(600000);
    EXPECT_EQ(domestic.pos(), QPoint(toPixels(left), toPixels(top)));
    EXPECT_FALSE(w.pages().reLoadTimer()->isActive());
    w.pages().dispatcher().jclusterState().lastTopSerial = 77;
    domestic.close();
    EXPECT_TRUE(w.pages().reLoadTimer()->isActive());
    EXPECT_TRUE(w.Frame2()->isVisibleTo(&w));
    EXPECT_EQ(w.pages().dispatcher().jclusterState().lastTopSerial, 77);

    // With the data panel switched off the panel stays hidden, but the board still reloads.
    w.menu(MenuItem::hlwind)->trigger();
    ASSERT_FALSE(w.Frame2()->isVisibleTo(&w));
    openDomesticOnly(600000).close();
    EXPECT_TRUE(w.pages().reLoadTimer()->isActive());
    EXPECT_FALSE(w.Frame2()->isVisibleTo(&w));
    // Off the boards the reload stays off.
    w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button1"))->trigger();
    openDomesticOnly(600000).close();
    EXPECT_FALSE(w.pages().reLoadTimer()->isActive());
}

// The domestic-only window replaces the other one, fetches the CW board first on its timer, shows
// "BUSY" while a board page is still arriving and does not fetch that board again meanwhile.
TEST_F(SubWindowsTest, DomesticOnlyWindowFetchesInTurnAndShowsBusyWhileReceiving)
{
    frmBrowser &w = start(QStringLiteral("1"));
    openDomesticAndDx(600000);
    frmSubWindowin &sub = openDomesticOnly(600000);
    EXPECT_EQ(w.windows().subWindow(), nullptr);
    EXPECT_EQ(context->main.SubWindowMode, 1);
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("QOLT SubWindow 国内専用"));
    const QStringList pages { kCwPage, kBoardPage };
    ASSERT_TRUE(
        waitFor([&] { return transferGets(pages).size() >= 2 && sub.SiteFlg4()->text() == u"50MHz 12"; }));
    ASSERT_FALSE(sub.Label9()->isVisible());

    ASSERT_TRUE(sim.setFailure(kBoardPage, SiteSim::Failure::Stall, 3));
    sub.setFetchInterval(700);
    ASSERT_TRUE(waitFor([&] { return sub.Label9()->isVisible(); }));
    EXPECT_EQ(transferGets(pages).mid(2, 2), (QStringList { kCwPage, kBoardPage }));
    EXPECT_EQ(sub.SiteFlg4()->text(), u"50MHz 7");
    // The board's turn comes while its page is still arriving: it is lost, not queued.
    qsizetype mostWhileBusy = 0;
    ASSERT_TRUE(waitFor([&] {
        if (!sub.Label9()->isVisible())
            return true;
        mostWhileBusy = qMax(mostWhileBusy, transferGets({ kBoardPage }).size());
        return false;
    }));
    EXPECT_EQ(mostWhileBusy, 2);
    EXPECT_EQ(sub.SiteFlg4()->text(), u"50MHz 12");
    sim.setFailure(kBoardPage, SiteSim::Failure::None);

    // Right-clicking a header leaves it in capitals.
    QWidget *header = sub.MSFlexGrid3()->horizontalHeader()->viewport();
    rightClick(header, headerCell(sub.MSFlexGrid3(), 0), true);
    EXPECT_EQ(sub.grid(SubGrid::Upper).TextMatrix(0, 0), u"date time");
    rightClick(header, headerCell(sub.MSFlexGrid3(), 0), false);
    EXPECT_EQ(sub.grid(SubGrid::Upper).TextMatrix(0, 0), u"DATE TIME");
}

// An operator may switch between the two sub-windows all day: each switch makes a new window and
// deletes the old one, and neither the main window nor the heap keeps anything of the windows gone
// (each window used to leave about 100 kB of its grids' painted headers and scroll bars).
TEST_F(SubWindowsTest, SwitchingSubWindowsLeavesNothingBehind)
{
    frmBrowser &w = start(QStringLiteral("1"));
    const auto switchTwice = [&] {
        openDomesticAndDx(600000);
        QTest::qWait(50); // shown and painted
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openDomesticOnly(600000);
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    switchTwice();
    switchTwice();
    const qsizetype held = w.windows().heldWindows();
    const size_t heap = mallinfo2().uordblks;
    for (int i = 0; i < 10; ++i)
        switchTwice();
    EXPECT_EQ(w.windows().heldWindows(), held);
    EXPECT_NE(w.windows().subWindowIn(), nullptr);
    const double grownKb = (double(mallinfo2().uordblks) - double(heap)) / 1024;
    EXPECT_LT(grownKb, 500) << "20 windows opened and closed";
}

// A new 50 MHz entry plays the board's arrival sound whatever the main window shows, and is
// scanned as the 144 MHz board's copy while the main window shows that board, not at all while
// it shows DXSCAPE.
TEST_F(SubWindowsTest, NewBoardEntryAlwaysSoundsAndIsScannedByTheMainWindowsSource)
{
    const QString wav = home.writeWav(QStringLiteral("arrival.wav"));
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral(",JA9SUB,,"), QStringLiteral(",JA8SUB,,") }));
    for (const char *key : { "50M", "2M", "ListChk" })
        home.setIni(QStringLiteral("MailConfig"), QLatin1String(key), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("2"));
    home.setIni(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS4"), wav);
    home.setIni(QStringLiteral("WAVONOFF"), QStringLiteral("WAV50RE"), QStringLiteral("True"));

    const struct {
        const char *source, *call;
        bool scanned;
    } cases[] = { { "5", "JA9SUB", true }, { "1", "JA8SUB", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QString call = QLatin1String(c.call);
        frmBrowser &w = start(QLatin1String(c.source), { QStringLiteral("-LL") });
        frmSubWindowin &sub = openDomesticOnly(400);
        ASSERT_TRUE(sub.snd50Kokunai()->isChecked());
        SpotGrid &board = sub.grid(SubGrid::Lower);
        ASSERT_TRUE(waitFor([&] { return !board.TextMatrix(1, 2).isEmpty(); }));
        EXPECT_TRUE(w.soundPlayer().SoundDevice().isEmpty());

        sim.addSpots(QStringLiteral("board50"), QJsonArray { boardEntry(call) });
        ASSERT_TRUE(
            waitFor([&] { return board.TextMatrix(1, 2) == call && sub.Image4()->isVisibleTo(&sub); }));
        EXPECT_EQ(w.soundPlayer().SoundDevice(), wav);
        EXPECT_EQ(home.alertLog().contains(call), c.scanned) << qPrintable(home.alertLog());
        window.reset();
    }
}

// A double click on a sub-window's row hands the spot to the award table: the J-Cluster grid and
// the CW board grid with their area codes.
TEST_F(SubWindowsTest, DoubleClickHandsTheRowToTheAwardTable)
{
    PeerProcess award(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(award.handle(), 0u);
    sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9QQQ")) });
    sim.addSpots(QStringLiteral("cwboard"), QJsonArray { cwEntry(QStringLiteral("JA9CW")) });
    frmBrowser &w = start(QStringLiteral("1"));
    w.menu(MenuItem::AjapaLink)->trigger();
    ASSERT_TRUE(context->bridge.toAwardTable);

    const struct {
        bool domesticAndDx;
        const char *call, *text;
    } cases[]
        = { { true, "JA9QQQ", "JA9QQQ+1001+NOR+7.0235+" }, { false, "JA9CW", "JA9CW+1001+NOR+7.0235+" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        SubWindowFrame &sub = c.domesticAndDx ? static_cast<SubWindowFrame &>(openDomesticAndDx(600000))
                                              : static_cast<SubWindowFrame &>(openDomesticOnly(600000));
        ASSERT_TRUE(
            waitFor([&] { return sub.grid(SubGrid::Upper).TextMatrix(1, 2) == QLatin1String(c.call); }));
        const qsizetype before = award.log(QStringLiteral("copydata")).size();
        QTest::mouseDClick(sub.MSFlexGrid3()->viewport(), Qt::LeftButton, {}, cell(sub.MSFlexGrid3(), 1, 2));
        ASSERT_TRUE(waitUntil([&] { return award.log(QStringLiteral("copydata")).size() > before; }));
        QTest::qWait(300);
        const QList<QJsonObject> got = award.log(QStringLiteral("copydata"));
        ASSERT_EQ(got.size(), before + 1); // one double click, one hand-over
        EXPECT_EQ(got.last().value(QStringLiteral("text")).toString(), QLatin1String(c.text));
    }
}

// The row double-clicked is the row handed over, paused or not, in the main grid and in a
// sub-window's grid; a row without a call (an administrator's announcement, a row past the page's
// last spot) is handed nowhere. Paused, the grid behind the view goes on changing: its row 2 turns
// into an announcement and its row 3 into a spot, while the view still shows the rows as they were.
TEST_F(SubWindowsTest, TheRowDoubleClickedIsTheRowHandedOverPausedOrNot)
{
    // The logger, which gets even a row without a call (its fields cleared, Alt+D typed).
    PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER), {});
    ASSERT_NE(logger.handle(), 0u);
    frmBrowser &w = start(QStringLiteral("6"));
    ASSERT_TRUE(waitFor([&] { return !w.grid().TextMatrix(1, 2).isEmpty(); }));
    ASSERT_FALSE(context->bridge.toAwardTable);

    // Rows 1..3: a spot, the spot to pick, an announcement.
    const auto fill = [](SpotGrid &grid) {
        const char *calls[] = { "JA1TOP", "JA2PICK", "" };
        for (int r = 1; r <= 3; ++r) {
            grid.setTextMatrix(r, 1, QStringLiteral("7023.5"));
            grid.setTextMatrix(r, 2, QLatin1String(calls[r - 1]));
            grid.setTextMatrix(r, 3, QStringLiteral("1001"));
            grid.setTextMatrix(r, 4, r == 3 ? QStringLiteral("お知らせ: 明日は保守") : QString());
        }
        grid.setSelection(1, 0, 1, 0);
    };
    // What arrives behind a paused view: row 2 an announcement, row 3 a spot, row 1 selected as
    // every parse leaves it.
    const auto moveOn = [](SpotGrid &grid) {
        grid.setTextMatrix(2, 2, QString());
        grid.setTextMatrix(3, 2, QStringLiteral("JA9LIVE"));
        grid.setSelection(1, 0, 1, 0);
    };
    // Double-clicks grid row `row` in the view; answers the calls among what the logger got
    // ("" when it got nothing at all: no field, no key).
    const auto doubleClick = [&](SpotGridView *view, int row) {
        const qsizetype before = logger.log().size();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell(view, row, 2));
        waitUntil([&] { return logger.log().size() > before; }, 1500);
        QTest::qWait(300); // the rest of the hand-over
        const QList<QJsonObject> got = logger.log().mid(before);
        if (got.isEmpty())
            return QString();
        QStringList calls;
        for (const QJsonObject &event : got) {
            const QString text = event.value(QStringLiteral("text")).toString().trimmed();
            for (const char *call : { "JA1TOP", "JA2PICK", "JA9LIVE" })
                if (text == QLatin1String(call))
                    calls << text;
        }
        return calls.isEmpty() ? QStringLiteral("(no call)") : calls.join(u' ');
    };

    struct Case {
        bool subWindow, paused;
        int row;
        const char *call;
    };
    const Case cases[] = {
        { false, false, 2, "JA2PICK" },
        { false, false, 3, "" },
        { false, true, 2, "JA2PICK" },
        { false, true, 3, "" },
        { true, false, 2, "JA2PICK" },
        { true, false, 3, "" },
        { true, true, 2, "JA2PICK" },
        { true, true, 3, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, row %3")
                         .arg(c.subWindow ? u"sub-window" : u"main grid", c.paused ? u"paused" : u"live")
                         .arg(c.row)
                         .toStdString());
        SpotGridView *view = nullptr;
        GridFilterPart *filter = nullptr;
        frmSubWindow *sub = nullptr;
        if (c.subWindow) {
            sub = &openDomesticAndDx(600000);
            ASSERT_TRUE(waitFor([&] { return !sub->grid(SubGrid::Upper).TextMatrix(1, 2).isEmpty(); }));
            view = sub->MSFlexGrid3();
            filter = &sub->gridFilter(SubGrid::Upper);
        } else {
            view = w.MSFlexGrid1();
            if (!w.alertWindows().gridFilterBar()->isVisible())
                w.menu(MenuItem::gridFilter)->trigger();
        }
        SpotGrid &grid = view->grid();
        fill(grid);
        if (c.paused) {
            if (filter)
                filter->toggle()->trigger();
            (filter ? filter->bar() : w.alertWindows().gridFilterBar())->pauseToggle()->trigger();
            ASSERT_TRUE(view->isPaused());
            moveOn(grid);
        }
        EXPECT_EQ(doubleClick(view, c.row), QLatin1String(c.call));
        if (c.paused)
            (filter ? filter->bar() : w.alertWindows().gridFilterBar())->pauseToggle()->trigger();
        if (sub)
            sub->frmCls()->trigger();
    }
}

// The CODE cells of a sub-window's grids carry the operator's log marks as the main grid's do.
TEST_F(SubWindowsTest, CodeCellsCarryTheOperatorsLogMarks)
{
    const QString log = home.path() + QStringLiteral("/log.adi");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<CALL:6>JA1ABC<BAND:3>20m<CNTY:4>1001<QSL_RCVD:1>Y<EOR>\n"); // 1001 on 14 MHz only
    file.close();
    home.setIni(QStringLiteral("AwardLog"), QStringLiteral("Files"), log);
    sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9MMM")) });
    start(QStringLiteral("3"));
    ASSERT_TRUE(waitFor([&] { return context->awardLog.loaded(); }, 5000));

    frmSubWindow &sub = openDomesticAndDx(600000);
    SpotGrid &jcluster = sub.grid(SubGrid::Upper);
    ASSERT_TRUE(waitFor([&] { return jcluster.TextMatrix(1, 2) == u"JA9MMM"; }));
    const SpotGridModel *model = sub.MSFlexGrid3()->gridModel();
    const QModelIndex code = model->index(0, 3);
    EXPECT_EQ(model->data(code, Qt::ToolTipRole).toString(), u"未交信 (7 MHz)");
    EXPECT_EQ(model->data(code, Qt::BackgroundRole).value<QColor>(),
        SpotGridModel::colorFor(SpotGridModel::kNeededColor));
}
