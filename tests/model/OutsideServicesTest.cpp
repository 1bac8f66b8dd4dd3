/*
 * Checks OutsideServices, which gives every outside address either from the real sites or from one
 * simulator base. Under a simulator base, each site keeps its own path under the single loopback
 * host and port. The tests check three things: the fixed paths built on each site's base, that the
 * simulator replaces every host, and that the QOLT_SITE_BASE environment variable decides which of
 * the two is built.
 */
#include "model/OutsideServices.h"

#include <gtest/gtest.h>

#include <QUrl>

using qolt::OutsideServices;

namespace {

// Both objects are read in the same order, so index i pairs the real and the simulated address of
// the same service.
QList<QString> everyAddress(const OutsideServices &s)
{
    return { s.dxscapeBase(), s.dxscapeWorldPage(), s.dxscapeJapanPage(), s.dxscapeSearchPage(),
        s.dxSummitBase(), s.dxSummitPage(), s.dxSummitPost(), s.cwBoard(), s.board50(), s.board144(),
        s.jclusterBase(), s.jclusterTopPage(), s.jclusterPost(), s.chatService1(), s.chatService2(),
        s.boardOperatorHome(), s.jarl(), s.zenrinMap(), s.surveyMap(), s.surveyMountains(), s.worldMap(),
        s.foreignMinistry(), s.ionosphere(), s.ionogram(), s.spaceWeatherForecast(), s.dxLogSearch(),
        s.browserHome(), s.browserSearch() };
}

} // namespace

TEST(OutsideServices, FixedPathsFollowTheSites)
{
    // The second base ends in a slash, while the one used at 351 does not, so the fixed paths must
    // come out the same either way.
    for (const OutsideServices &s :
        { OutsideServices(), OutsideServices(QStringLiteral("http://127.0.0.1:43125/")) }) {
        EXPECT_EQ(s.dxscapeWorldPage(), s.dxscapeBase() + QStringLiteral("ww25.html"));
        EXPECT_EQ(s.dxscapeJapanPage(), s.dxscapeBase() + QStringLiteral("ja25.html"));
        EXPECT_EQ(s.dxSummitPost(), s.dxSummitBase() + QStringLiteral("cgi-bin/spotin2.sh"));
        // The post address adds its own leading slash. The J-Cluster base therefore ends without
        // one, as the simulated ".../jcluster/jcv.asp" at 356 shows.
        EXPECT_EQ(s.jclusterPost(), s.jclusterBase() + QStringLiteral("/jcv.asp"));
        // A stored J-Cluster page is kept when it contains the base.
        EXPECT_TRUE(s.jclusterTopPage().contains(s.jclusterBase()));
    }
}

TEST(OutsideServices, SimulatorBaseReplacesEveryHostAndKeepsSitesApart)
{
    const OutsideServices real;
    const OutsideServices sim(QStringLiteral("http://127.0.0.1:43125"));
    EXPECT_FALSE(real.simulated());
    EXPECT_TRUE(sim.simulated());
    // Under the simulator, each site gets its own path prefix (here "/dxscape/") on the one host.
    EXPECT_EQ(sim.dxscapeWorldPage(), QStringLiteral("http://127.0.0.1:43125/dxscape/ww25.html"));
    EXPECT_EQ(sim.jclusterTopPage(), QStringLiteral("http://127.0.0.1:43125/jcluster/"));
    EXPECT_EQ(sim.jclusterPost(), QStringLiteral("http://127.0.0.1:43125/jcluster/jcv.asp"));

    const auto realList = everyAddress(real);
    const auto simList = everyAddress(sim);
    for (int i = 0; i < simList.size(); ++i) {
        const QUrl url(simList[i]);
        EXPECT_TRUE(url.isValid()) << simList[i].toStdString();
        EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1")) << simList[i].toStdString();
        EXPECT_EQ(url.port(), 43125);
        EXPECT_TRUE(QUrl(realList[i]).isValid());
        // No real address points at the loopback host, so a simulated address can never be
        // mistaken for a real one.
        EXPECT_NE(QUrl(realList[i]).host(), QStringLiteral("127.0.0.1"));
    }
    // Base addresses of different sites must not contain one another, or a stored address of one
    // site would pass as another's.
    const QList<QString> bases = { sim.dxscapeBase(), sim.dxSummitBase(), sim.cwBoard(), sim.board50(),
        sim.board144(), sim.jclusterTopPage() };
    for (const QString &a : bases) {
        for (const QString &b : bases) {
            // This compares the addresses of the list elements, not the text. A base is skipped
            // only against itself, so two bases with equal text would still fail the check.
            if (&a != &b) {
                EXPECT_FALSE(a.contains(b)) << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

TEST(OutsideServices, EnvironmentChoosesTheSimulator)
{
    // The environment is read when fromEnvironment is called, so setting the variable just before
    // the call is enough.
    qputenv("QOLT_SITE_BASE", "http://127.0.0.1:5999");
    EXPECT_EQ(OutsideServices::fromEnvironment().cwBoard(),
        QStringLiteral("http://127.0.0.1:5999/cwboard/cwido.cgi"));
    // The variable is removed again so that later tests build the real services. Without it,
    // fromEnvironment is not simulated.
    qunsetenv("QOLT_SITE_BASE");
    EXPECT_FALSE(OutsideServices::fromEnvironment().simulated());
}
