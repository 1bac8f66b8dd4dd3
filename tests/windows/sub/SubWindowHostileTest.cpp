// Both sub-windows against pages no server should send, after a normal first load: an HTTP 500
// page, a page of 50 MB, a page trickled a byte a second, a redirect loop, a page cut in the
// middle, binary noise, on both of a window's pages at once. Each time no turn of the event loop
// takes 100 ms of this thread's processor time (so a busy machine does not make it fail), nothing
// is alerted although the wait list asks for every spot, both status menus say what happened, and
// once the server behaves again a new spot of each page alerts once.
#include "E2eHome.h"
#include "app/Program.h"

#include "model/AppContext.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/HostilePages.h"
#include "tests/support/LongestTurn.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/frmBrowser.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/sub/frmSubWindowin.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace qolt;
using namespace qolt::test;

namespace {

int linesWith(const QString &text, const QString &what)
{
    int n = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        n += line.contains(what) ? 1 : 0;
    return n;
}

using Hostile = test::HostilePage;
const auto &kHostile = test::kHostilePages;

class SubWindowHostileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
        home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
        home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(kJClusterPage));
    }

    frmBrowser &start(const char *source, const std::initializer_list<const char *> &switches)
    {
        for (const char *key : switches)
            home.setIni(QStringLiteral("MailConfig"), QLatin1String(key), QStringLiteral("1"));
        home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QLatin1String(source));
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(home.path());
        context->sites = OutsideServices(sim.baseUrl());
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList { QStringLiteral("-LL") });
        window->Inet1().setRequestTimeout(2000);
        window->Form_Load();
        return *window;
    }

    // Both grids filled, then each hostile answer in turn on both pages.
    void throwPagesAt(SubWindowFrame &sub, const QString &upperPage, const QString &lowerPage)
    {
        sub.setFetchInterval(400);
        sub.Inet13().setRequestTimeout(1000);
        sub.Inet14().setRequestTimeout(1000);
        SpotGrid &upper = sub.grid(SubGrid::Upper);
        SpotGrid &lower = sub.grid(SubGrid::Lower);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !upper.TextMatrix(1, 2).isEmpty() && !lower.TextMatrix(1, 2).isEmpty(); }, 20000));
        QTest::qWait(1000);
        const QString logBefore = home.alertLog();
        QStringList said[2];
        QList<QMetaObject::Connection> listening;
        const auto stopListening = qScopeGuard([&listening] {
            for (const QMetaObject::Connection &c : listening)
                QObject::disconnect(c);
        });
        for (int i = 0; i < 2; ++i) {
            QAction *status = i == 0 ? sub.SiteFlg3() : sub.SiteFlg4();
            listening << QObject::connect(
                status, &QAction::changed, status, [&said, i, status] { said[i] << status->text(); });
        }
        LongestTurn turn;
        for (const Hostile &h : kHostile) {
            SCOPED_TRACE(h.what);
            turn.restart();
            said[0].clear();
            said[1].clear();
            ASSERT_TRUE(h.set(sim, upperPage));
            ASSERT_TRUE(h.set(sim, lowerPage));
            QTest::qWait(1500);
            const auto saidIt = [&](int i) { return said[i].join(u'|').contains(QString::fromUtf8(h.said)); };
            EXPECT_TRUE(QTest::qWaitFor([&] { return saidIt(0) && saidIt(1); }, 10000))
                << qPrintable(said[0].join(u'|')) << " / " << qPrintable(said[1].join(u'|'));
            EXPECT_LT(turn.longestUs(), 100000);
            EXPECT_EQ(home.alertLog(), logBefore) << "an alert for a bad page";
            ASSERT_TRUE(sim.setFailure(upperPage, SiteSim::Failure::None));
            ASSERT_TRUE(sim.setFailure(lowerPage, SiteSim::Failure::None));
            QTest::qWait(1000); // good pages again: still nothing new
            std::printf("%s: longest turn %.1f ms\n", h.what, turn.longestUs() / 1000.0);
            EXPECT_EQ(home.alertLog(), logBefore) << "an alert for old spots after a bad page";
        }
    }

    static inline const QString kJClusterPage = QStringLiteral("/jcluster/spot25.html");

    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

} // namespace

TEST_F(SubWindowHostileTest, DomesticAndDxWindow)
{
    // Every J-Cluster spot is awaited (band ALL), and one DX station.
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("ALL,,,"), QStringLiteral(",VK9QQQ,DX,") }));
    frmBrowser &w = start("3", { "JC", "DXSC", "ListChk" });
    w.menu(MenuItem::subWinDXIN)->trigger();
    frmSubWindow *sub = w.windows().subWindow();
    ASSERT_NE(sub, nullptr);
    throwPagesAt(*sub, kJClusterPage, QStringLiteral("/dxscape/ww25.html"));

    // The server behaves: a new spot of each source alerts once.
    sim.addSpots(QStringLiteral("jcluster"),
        QJsonArray { QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
            { "call", "JA9QQQ" }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
            { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } } });
    sim.addSpots(QStringLiteral("dxscape"),
        QJsonArray { QJsonObject { { "call", "VK9QQQ" }, { "time", "0102Z" }, { "freq", "14025.0" },
            { "remarks", "CW UP 1" }, { "from", "JA1ZZZ" } } });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return home.alertLog().contains(u"JA9QQQ") && home.alertLog().contains(u"VK9QQQ"); }, 20000));
    QTest::qWait(1000);
    EXPECT_EQ(linesWith(home.alertLog(), QStringLiteral("JA9QQQ")), 1);
    EXPECT_EQ(linesWith(home.alertLog(), QStringLiteral("VK9QQQ")), 1);
    sub->setFetchInterval(600000);
}

TEST_F(SubWindowHostileTest, DomesticOnlyWindow)
{
    // The boards' spots are scanned while the grids' sound switches are on.
    for (const char *key : { "WAVCWIDO", "WAV50RE" })
        home.setIni(QStringLiteral("WAVONOFF"), QLatin1String(key), QStringLiteral("True"));
    // Source 5 is the 144 MHz board: the sub-window's real-time board is scanned under its switch.
    frmBrowser &w = start("5", { "CWIDO", "50M", "2M", "ListChk" });
    w.menu(MenuItem::subWin_IN)->trigger();
    frmSubWindowin *sub = w.windows().subWindowIn();
    ASSERT_NE(sub, nullptr);
    sub->setFetchInterval(400);
    SpotGrid &upper = sub->grid(SubGrid::Upper);
    SpotGrid &lower = sub->grid(SubGrid::Lower);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !upper.TextMatrix(1, 2).isEmpty() && !lower.TextMatrix(1, 2).isEmpty(); }, 20000));
    // No record awaits every board spot: the newest of each board is awaited, which a bad page
    // taken for the board would bring back as new, and the calls of the spots to come.
    ASSERT_TRUE(home.writeWaitList({ u',' + upper.TextMatrix(1, 2) + u",,",
        u',' + lower.TextMatrix(1, 2) + u",,", QStringLiteral(",JA9CW,,"), QStringLiteral(",JA9SUB,,") }));
    throwPagesAt(*sub, QStringLiteral("/cwboard/cwido.cgi"), QStringLiteral("/board50/rt50.cgi"));

    // The server behaves: a new spot of each board alerts once.
    sim.addSpots(QStringLiteral("cwboard"),
        QJsonArray { QJsonObject { { "date", "12/05" }, { "time", "12:34" }, { "from", "JA1ZZZ" },
            { "freq", "7023.5" }, { "call", "JA9CW" }, { "code", "JCC 1001" }, { "remarks", "TNX" },
            { "class", "new" } } });
    sim.addSpots(QStringLiteral("board50"),
        QJsonArray { QJsonObject { { "date", "05/12" }, { "time", "12:34" }, { "from", "JA1ZZZ" },
            { "freq", "50.123" }, { "call", "JA9SUB" }, { "code", "" }, { "remarks", "TEST" } } });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return home.alertLog().contains(u"JA9CW") && home.alertLog().contains(u"JA9SUB"); }, 20000))
        << qPrintable(home.alertLog());
    QTest::qWait(1000);
    EXPECT_EQ(linesWith(home.alertLog(), QStringLiteral("JA9CW")), 1);
    EXPECT_EQ(linesWith(home.alertLog(), QStringLiteral("JA9SUB")), 1);
    sub->setFetchInterval(600000);
}
