// A node's SH/DX answer lines read back as spots for the history, and everything else left alone.
#include "cluster/ShowDxLine.h"
#include "cluster/ClusterSource.h"
#include "parsers/AlertHandoff.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// Counts the alert cycles the cluster source asks for.
struct CountingHandoff : AlertHandoff {
    // Counts only the scan requests; arrival sounds are ignored.
    int scans = 0;
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int) override { ++scans; }
};

// A fixed clock, so each parsed spot's arrivedUtc can be compared exactly.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1797000000, QTimeZone::utc());

TEST(ShowDxLine, AnswerLinesOfTheCommonNodeProgramsBecomeBackfillSpots)
{
    struct Case {
        const char *line;
        qint64 hz;
        const char *call, *utc, *remarks, *code, *reporter;
    };
    // The lower-case call is raised to VK9XX/P, "JCC 1001" in the remarks becomes code JCC#1001, a
    // line without remarks gives an empty string, and the reporter keeps its "-#".
    const Case cases[] = {
        { "  7012.0  JH1XYZ      12-Dec-2026 1234Z CQ JCC 1001       <JA1ABC>", 7012000, "JH1XYZ",
            "2026-12-12T12:34:00Z", "CQ JCC 1001", "JCC#1001", "JA1ABC" },
        { " 14025.5 vk9xx/p      3-Jan-2027 0005Z UP 2 <W3LPL>", 14025500, "VK9XX/P", "2027-01-03T00:05:00Z",
            "UP 2", "", "W3LPL" },
        { "50313.0  JA6AAA     12-Dec-2026 2359Z <JA1ABC-#>", 50313000, "JA6AAA", "2026-12-12T23:59:00Z", "",
            "", "JA1ABC-#" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto spot = parseShowDxLine(QString::fromUtf8(c.line), kNow);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->origin, (SpotOrigin { SpotFeed::Cluster, SpotPane::Backfill }));
        EXPECT_EQ(spot->frequencyHz, c.hz);
        EXPECT_EQ(spot->call, QLatin1String(c.call));
        EXPECT_EQ(spot->timeUtc, QDateTime::fromString(QLatin1String(c.utc), Qt::ISODate));
        EXPECT_EQ(spot->arrivedUtc, kNow);
        EXPECT_EQ(spot->remarks, QLatin1String(c.remarks));
        EXPECT_EQ(spot->areaCode, QLatin1String(c.code));
        EXPECT_EQ(spot->reporter, QLatin1String(c.reporter));
    }
    // Rejected: a live DX de line, a node prompt, day 32, hour 24, a command echo, an empty line
    // and empty brackets.
    for (const char *other : { "DX de JA1ABC:     7012.0  JH1XYZ/1     CQ JCC 1001                    1234Z",
             "JA1ABC de SIMNODE-1 12-Dec-2026 1234Z dxspider >",
             "  7012.0  JH1XYZ      32-Dec-2026 1234Z CQ <JA1ABC>",
             "  7012.0  JH1XYZ      12-Dec-2026 2460Z CQ <JA1ABC>", "sh/dx 30", "", "  <>" })
        EXPECT_FALSE(parseShowDxLine(QString::fromUtf8(other), kNow)) << other;
}

// Both lines are taken in and then flushed; the answer line is sent out as a spot while both lines
// still go to the console in a single batch at flush.
TEST(ShowDxLine, TheClusterSourceHandsAnswerLinesOnAndKeepsThemOutOfItsGrid)
{
    CountingHandoff alerts;
    ClusterSource source(alerts);
    QSignalSpy answers(&source, &ClusterSource::showDxSpot);
    QSignalSpy console(&source, &ClusterSource::consoleLines);
    source.takeLine(QStringLiteral("  7012.0  JH1XYZ      12-Dec-2026 1234Z CQ JCC 1001       <JA1ABC>"));
    source.takeLine(QStringLiteral("To ALL de JA1ABC: hello"));
    source.flush();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().at(0).value<Spot>().call, u"JH1XYZ");
    ASSERT_EQ(console.size(), 1) << "console lines go out with the batch";
    EXPECT_EQ(console.first().at(0).toStringList().size(), 2) << "the answer is still shown in the console";
    // Row 1 column 2 of the grid stays empty, so the answer was not added as a grid row.
    EXPECT_EQ(source.grid().TextMatrix(1, 2), QString()) << "not a new spot of the grid";
    EXPECT_EQ(alerts.scans, 0) << "never alerted";
}

} // namespace
