// The domestic-and-DX sub-window against pages no server should send, after a normal first load:
// an HTTP 500 page, a page of 50 MB, a page trickled a byte a second, a redirect loop, a page cut
// in the middle, binary noise, on both of its pages at once. Each time no turn of the event loop
// takes 100 ms of this thread's processor time (so a busy machine does not make it fail), nothing
// is alerted although the wait list asks for every J-Cluster spot, and once the server behaves
// again a new spot of each source alerts once.
#include "E2eHome.h"
#include "app/Program.h"

#include "model/AppContext.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/LongestTurn.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/frmBrowser.h"
#include "windows/sub/frmSubWindow.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kJClusterPage = QStringLiteral("/jcluster/spot25.html");
const QString kDxPage = QStringLiteral("/dxscape/ww25.html");

int linesWith(const QString &text, const QString &what)
{
    int n = 0;
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        n += line.contains(what) ? 1 : 0;
    return n;
}

TEST(SubWindowHostileTest, BadPagesFreezeNothingAndAlertNothing)
{
    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    ASSERT_TRUE(sim.isRunning());
    ASSERT_TRUE(home.isValid());
    // Every J-Cluster spot is awaited (band ALL), and one DX station.
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("ALL,,,"), QStringLiteral(",VK9QQQ,DX,") }));
    for (const char *key : { "JC", "DXSC", "ListChk" })
        home.setIni(QStringLiteral("MailConfig"), QLatin1String(key), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
    home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(kJClusterPage));
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("3"));
    AppContext context(home.path());
    context.sites = OutsideServices(sim.baseUrl());
    Program program(context, desktop);
    frmBrowser window(program.services(), { QStringLiteral("-LL") });
    window.Inet1().setRequestTimeout(2000);
    window.Form_Load();
    window.subWinDXIN()->trigger();
    frmSubWindow *sub = window.subWindow();
    ASSERT_NE(sub, nullptr);
    sub->setFetchInterval(400);
    sub->Inet13().setRequestTimeout(1000);
    sub->Inet14().setRequestTimeout(1000);
    SpotGrid &jcluster = sub->grid(SubGrid::Upper);
    SpotGrid &dx = sub->grid(SubGrid::Lower);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !jcluster.TextMatrix(1, 2).isEmpty() && !dx.TextMatrix(1, 2).isEmpty(); }, 20000));
    QTest::qWait(1000);
    const QString logBefore = home.alertLog();

    struct Hostile {
        const char *what;
        std::function<bool(const QString &path)> set;
    };
    const Hostile cases[] = {
        { "HTTP 500", [&](const QString &path) { return sim.setFailure(path, SiteSim::Failure::Error); } },
        { "50 MB page", [&](const QString &path) { return sim.setHugeAnswer(path, 50 << 20); } },
        { "a byte a second",
            [&](const QString &path) { return sim.setFailure(path, SiteSim::Failure::Trickle, 1); } },
        { "redirect loop", [&](const QString &path) { return sim.setRedirect(path, sim.url(path)); } },
        { "cut in the middle",
            [&](const QString &path) { return sim.setFailure(path, SiteSim::Failure::Cut); } },
        { "binary noise",
            [&](const QString &path) { return sim.setFailure(path, SiteSim::Failure::Noise); } },
    };
    LongestTurn turn;
    for (const Hostile &h : cases) {
        SCOPED_TRACE(h.what);
        turn.restart();
        ASSERT_TRUE(h.set(kJClusterPage));
        ASSERT_TRUE(h.set(kDxPage));
        QTest::qWait(1500);
        EXPECT_LT(turn.longestUs(), 100000);
        EXPECT_EQ(home.alertLog(), logBefore) << "an alert for a bad page";
        ASSERT_TRUE(sim.setFailure(kJClusterPage, SiteSim::Failure::None));
        ASSERT_TRUE(sim.setFailure(kDxPage, SiteSim::Failure::None));
        QTest::qWait(1000); // good pages again: still nothing new
        std::printf("%s: longest turn %.1f ms, status %s / %s\n", h.what, turn.longestUs() / 1000.0,
            qPrintable(sub->SiteFlg3()->text()), qPrintable(sub->SiteFlg4()->text()));
        EXPECT_EQ(home.alertLog(), logBefore) << "an alert for old spots after a bad page";
    }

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

} // namespace
