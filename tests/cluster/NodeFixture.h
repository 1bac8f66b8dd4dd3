#pragma once
// What the tests against the simulator's cluster node share: one simulator for the test suite, a
// cluster source pointed at its node with short timings, and a wait until the session is online.

#include "cluster/ClusterConnection.h"
#include "cluster/ClusterSource.h"
#include "parsers/AlertHandoff.h"
#include "tools/sitesim/SiteSim.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qolt::test {

// Counts the rows each batch hands to the scan.
class CountingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int n) override { alerted += n; }
    int alerted = 0;
};

class NodeFixture : public ::testing::Test
{
protected:
    // `timings` of the session; `random` is what the backoff's random draw answers.
    NodeFixture(ClusterConnection::Timings timings, double random)
        : m_timings(timings)
        , m_random(random)
    {
    }
    static void SetUpTestSuite() { sim = new SiteSim(); }
    static void TearDownTestSuite()
    {
        delete sim;
        sim = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sim->isRunning());
        ASSERT_NE(sim->clusterPort(), 0);
        ASSERT_TRUE(sim->reset());
        connection().setTimings(m_timings);
        const double random = m_random;
        connection().setRandom([random] { return random; });
        settings.node = { QStringLiteral("127.0.0.1"), sim->clusterPort() };
        settings.login = QStringLiteral("JA1ABC");
    }
    ClusterConnection &connection() { return source.connection(); }
    bool waitOnline(int ms = 8000)
    {
        return QTest::qWaitFor(
            [this] { return connection().state() == ClusterConnection::State::Online; }, ms);
    }

    inline static SiteSim *sim = nullptr;
    CountingHandoff handoff;
    ClusterSource source { handoff };
    ClusterSettings settings;

private:
    ClusterConnection::Timings m_timings;
    double m_random;
};

// Timings given field by field (prompt, login, settle), the rest as the connection's defaults.
inline ClusterConnection::Timings nodeTimings(int promptMs, int loginMs, int settleMs)
{
    ClusterConnection::Timings t;
    t.promptMs = promptMs;
    t.loginMs = loginMs;
    t.settleMs = settleMs;
    return t;
}

} // namespace qolt::test
