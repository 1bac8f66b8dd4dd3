// qolt-probe parse, run as a program on the fixture pages.

#include "tests/support/ChildEnds.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// If the program does not finish within 30 s, exitCode stays -1 and lines stays empty.
struct ProbeRun {
    int exitCode = -1;
    QStringList lines;
};

ProbeRun probe(const QStringList &args)
{
    QProcess process;
    // Set before start, so the probe is killed with the test if the test aborts.
    qolt::test::endWithTest(process);
    process.start(QStringLiteral(QOLT_BINARY_DIR "/tools/probe/qolt-probe"), args);
    ProbeRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    // Split on '\n', so each empty string marks an empty line between pages; output that ends in a
    // newline also gives a trailing empty element.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    return run;
}

QString page(const char *name)
{
    return QStringLiteral(QOLT_TEST_DATA "/jcluster/") + QLatin1StringView(name);
}

// The lines printed for the page at `index` (0-based), up to its empty line.
QStringList section(const QStringList &lines, int index)
{
    QStringList out;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            // index counts down at each empty line, and the lines gathered since the previous
            // empty line are returned when it reaches zero. For example, index 1 clears the first
            // section at its empty line and returns the second at the next one.
            if (index-- == 0)
                return out;
            out.clear();
            continue;
        }
        out << line;
    }
    // An index past the last page, or a page with no closing empty line, gives an empty list.
    return {};
}

TEST(JClusterProbe, PrintsCountsAlertsAndMarkedRows)
{
    // Both keys are run over the same two fixture pages and must print the same sections.
    for (const QString &key : { QStringLiteral("JCLUSTER"), QStringLiteral("JCLUSTER1") }) {
        SCOPED_TRACE(key.toStdString());
        // A fresh temporary home for each key, so each run starts from an empty folder.
        QTemporaryDir home;
        const ProbeRun run = probe({ QStringLiteral("parse"), key, page("jc_pair1.html"),
            page("jc_pair2.html"), QStringLiteral("--home"), home.path() });
        ASSERT_EQ(run.exitCode, 0);

        const QStringList first = section(run.lines, 0);
        // Two header lines (page and new count), one column-header line and 25 rows. The second
        // page adds an alert line, hence 3 + 1 + 25.
        ASSERT_EQ(first.size(), 2 + 1 + 25);
        EXPECT_EQ(first[0], QStringLiteral("page\t") + page("jc_pair1.html"));
        EXPECT_EQ(first[1], QStringLiteral("new\t0"));
        EXPECT_TRUE(first[2].startsWith(QStringLiteral("#\tDate Time\tFrequency\tCALL\t")));
        EXPECT_EQ(first[3],
            QStringLiteral(
                "-\t05/03 12:40\t18075.0\tJR6ABC/6\tJCC#4701\t沖縄県那覇市\tFT8\t-12DB THX\tJE6XYZ\t200120"));

        const QStringList second = section(run.lines, 1);
        ASSERT_EQ(second.size(), 3 + 1 + 25);
        EXPECT_EQ(second[1], QStringLiteral("new\t2"));
        // The alert line names the key and the number of new rows.
        EXPECT_EQ(second[2], QStringLiteral("alert\t") + key + QStringLiteral("\t2"));
        EXPECT_TRUE(second[4].startsWith(QStringLiteral("*\t05/03 12:40\t7023.5\tJA1ABC/1\t")));
        EXPECT_TRUE(second[5].startsWith(QStringLiteral("*\t")));
        EXPECT_TRUE(second[6].startsWith(QStringLiteral("-\t")));
        EXPECT_TRUE(second[6].endsWith(QStringLiteral("\t200120")));
    }
}

TEST(JClusterProbe, UnknownKeyAndMissingPage)
{
    // An unknown key exits with 2, and a page that cannot be read exits with 1.
    EXPECT_EQ(probe({ QStringLiteral("parse"), QStringLiteral("NOSUCHKEY"), page("jc_3.html") }).exitCode, 2);
    EXPECT_EQ(
        probe({ QStringLiteral("parse"), QStringLiteral("JCLUSTER"), page("missing.html") }).exitCode, 1);
}

} // namespace
