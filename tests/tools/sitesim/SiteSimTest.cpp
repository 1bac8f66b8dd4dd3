// The site simulator: its pages as the parsers will read them, its control interface and record.

#include "tools/sitesim/SiteSim.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

using qolt::SiteSim;

namespace {

// Each test gets its own simulator and fetcher; SetUp stops the test if the simulator is not
// running.
class SiteSimTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(sim.isRunning()); }

    QString get(const QString &path) { return fetch.OpenUrl(sim.url(path)); }

    // Serial numbers of a tag-stream page in page order.
    static std::vector<int> serials(const QString &page)
    {
        std::vector<int> list;
        // The serial is the number in the comment inside each LineStart tag. The pattern is static
        // so it is compiled once.
        static const QRegularExpression serial(QStringLiteral("<LineStart><!--(\\d+)--></LineStart>"));
        for (const auto &m : serial.globalMatch(page))
            list.push_back(m.captured(1).toInt());
        return list;
    }

    SiteSim sim;
    qolt::Transfer fetch;
};

TEST_F(SiteSimTest, JClusterPagesHoldTheirNumberOfBlocksNewestFirst)
{
    const struct {
        const char *path;
        int blocks;
    } cases[] = { { "/jcluster/spot3.html", 3 }, { "/jcluster/spot25.html", 25 },
        { "/jcluster/spot30.html", 30 }, { "/jcluster/spot.html", 30 }, { "/jcluster/spoteng.html", 30 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString page = get(QLatin1String(c.path));
        const auto list = serials(page);
        ASSERT_EQ(int(list.size()), c.blocks);
        // Every block must close with LineEnd and name one CallSignTo.
        EXPECT_EQ(page.count(QStringLiteral("<LineEnd>")), c.blocks);
        // Reverse iterators: a reversed list that is ascending means the serials never rise from
        // top to bottom, so the newest comes first.
        EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend()));
        EXPECT_EQ(page.count(QStringLiteral("<CallSignTo>")), c.blocks);
    }
}

TEST_F(SiteSimTest, JapanesePageIsCp932AndEnglishPageIsNot)
{
    // Read as raw bytes, since the Japanese text must appear CP932-encoded in the page.
    const QByteArray bytes = fetch.OpenUrlBytes(sim.url(QStringLiteral("/jcluster/spot.html")));
    EXPECT_TRUE(bytes.contains(qolt::toCp932(QStringLiteral("<QTHName>東京都千代田区</QTHName>"))));
    EXPECT_TRUE(bytes.contains("<Date>2024/05/12</Date>"));
    const QString english = get(QStringLiteral("/jcluster/spoteng.html"));
    EXPECT_TRUE(english.contains(QStringLiteral("<QTHName>Chiyoda-ku, Tokyo</QTHName>")));
    EXPECT_FALSE(english.contains(QStringLiteral("東京都")));
}

TEST_F(SiteSimTest, AddedSpotsComeOnTopWithRisingSerialsAndDeletedOnesGo)
{
    // front() is the top block's serial, the newest.
    const int before = serials(get(QStringLiteral("/jcluster/spot.html"))).front();
    // addSpots returns the new top serial: two spots added above serial before give before + 2.
    const int top = sim.addSpots(QStringLiteral("jcluster"), 2);
    EXPECT_EQ(top, before + 2);
    auto list = serials(get(QStringLiteral("/jcluster/spot.html")));
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 3),
        (std::vector<int> { before + 2, before + 1, before }));

    // Spots given as JSON objects carry their fields, and their serials continue from the last
    // top.
    const int given = sim.addSpots(QStringLiteral("jcluster"),
        QJsonArray { QJsonObject { { QStringLiteral("call"), QStringLiteral("JA1ZZZ") },
            { QStringLiteral("qthname"), QStringLiteral("群馬県") } } });
    EXPECT_EQ(given, top + 1);
    const QString page = get(QStringLiteral("/jcluster/spot3.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("<CallSignTo>JA1ZZZ</CallSignTo>")));
    EXPECT_TRUE(page.contains(QStringLiteral("群馬県")));

    // Deleted by serial, so it must be missing from the next fetch.
    EXPECT_TRUE(sim.deleteSpot(QStringLiteral("jcluster"), before));
    list = serials(get(QStringLiteral("/jcluster/spot.html")));
    EXPECT_EQ(std::find(list.begin(), list.end(), before), list.end());
    // An unknown site store gives -1.
    EXPECT_EQ(sim.addSpots(QStringLiteral("nosuchsite"), 1), -1);
}

TEST_F(SiteSimTest, AnnouncementCutOffTopAndActivePages)
{
    const QString qtc = get(QStringLiteral("/jcluster/spotqtc.html"));
    const qsizetype announce = qtc.indexOf(QStringLiteral("<ANNAUNCE>"));
    ASSERT_GE(announce, 0);
    EXPECT_LT(announce, qtc.indexOf(QStringLiteral("<LineEnd>"))); // inside the first block
    EXPECT_TRUE(
        qtc.mid(announce).section(QStringLiteral("<LineEnd>"), 0, 0).contains(QStringLiteral("<BR>")));
    const auto list = serials(qtc);
    // The serial at the top is lower than the one at the bottom, so the pinned notice is older
    // than the spots below it.
    EXPECT_LT(list.front(), list.back()); // an older notice pinned above the spots

    const QString cut = get(QStringLiteral("/jcluster/spotcut.html"));
    // Twelve serials but only eleven LineEnd tags, with the page ending inside Freq: the last
    // block is cut before it closes.
    EXPECT_EQ(serials(cut).size(), 12u);
    EXPECT_EQ(cut.count(QStringLiteral("<LineEnd>")), 11);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("</Freq>")));

    EXPECT_EQ(serials(get(QStringLiteral("/jcluster/index.html"))).size(), 0u);
    EXPECT_TRUE(get(QStringLiteral("/jcluster/")).contains(QStringLiteral("spot.html")));
    EXPECT_FALSE(serials(get(QStringLiteral("/jcluster/search.asp"))).empty());
}

TEST_F(SiteSimTest, DxscapePagesHoldFixedWidthLinesInPre)
{
    for (const char *path : { "/dxscape/ww25.html", "/dxscape/ja25.html" }) {
        SCOPED_TRACE(path);
        const QString page = get(QLatin1String(path));
        // Takes the text between the line that opens PRE and the line that closes it.
        const QString pre
            = page.section(QStringLiteral("<PRE>\n"), 1).section(QStringLiteral("\n</PRE>"), 0, 0);
        const QStringList lines = pre.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 25);
        // With the link replaced by its text, the time stands at column 14 and the frequency ends at 27.
        static const QRegularExpression link(QStringLiteral("<A HREF=[^>]*_blank\">([^<]*)</A>"));
        QString first = lines.front();
        // \1 keeps only the link's text, so columns are counted as they are displayed.
        first.replace(link, QStringLiteral("\\1"));
        // mid(13, 5) is columns 14–18 (1-based), which must end in Z. mid(18, 9) is columns 19–27,
        // the frequency, which must read as non-zero.
        EXPECT_TRUE(first.mid(13, 5).endsWith(QLatin1Char('Z'))) << first.toStdString();
        EXPECT_NE(first.mid(18, 9).trimmed().toDouble(), 0.0) << first.toStdString();
    }
    // Adding zero spots changes nothing and returns the current top serial, so after adding 3 the
    // top is before + 3.
    const int before = sim.addSpots(QStringLiteral("dxscape"), 0);
    sim.addSpots(QStringLiteral("dxscape"), 3);
    EXPECT_EQ(sim.addSpots(QStringLiteral("dxscape"), 0), before + 3);
}

TEST_F(SiteSimTest, PagesCanBeReassignedAndFailuresSetAndCleared)
{
    // Serves the jcluster.spots kind at a new path with 5 blocks.
    ASSERT_TRUE(sim.setPage(QStringLiteral("/other/spots.html"), QStringLiteral("jcluster.spots"),
        { { QStringLiteral("blocks"), 5 } }));
    EXPECT_EQ(serials(get(QStringLiteral("/other/spots.html"))).size(), 5u);
    // An unknown kind is refused.
    EXPECT_FALSE(sim.setPage(QStringLiteral("/x.html"), QStringLiteral("no.such.kind")));

    sim.setFailure(QStringLiteral("/other/spots.html"), SiteSim::Failure::NotFound);
    EXPECT_TRUE(get(QStringLiteral("/other/spots.html")).contains(QStringLiteral("Not Found")));
    // Failure::None clears the failure, and the same page is served again.
    sim.setFailure(QStringLiteral("/other/spots.html"), SiteSim::Failure::None);
    EXPECT_EQ(serials(get(QStringLiteral("/other/spots.html"))).size(), 5u);

    EXPECT_TRUE(get(QStringLiteral("/nowhere.html")).contains(QStringLiteral("Not Found")));
    // reset drops the reassigned path, so it answers Not Found again.
    ASSERT_TRUE(sim.reset());
    EXPECT_TRUE(get(QStringLiteral("/other/spots.html")).contains(QStringLiteral("Not Found")));
}

TEST_F(SiteSimTest, RecordHoldsSiteRequestsInOrderButNoControlCalls)
{
    get(QStringLiteral("/jcluster/spot3.html?a=1"));
    // A control call between two fetches; it must not appear in the record.
    sim.addSpots(QStringLiteral("jcluster"), 1);
    get(QStringLiteral("/dxscape/ww25.html"));
    auto record = sim.requests();
    ASSERT_EQ(record.size(), 2);
    // Sequence numbers start at 1, and the query is kept apart from the path.
    EXPECT_EQ(record[0].seq, 1);
    EXPECT_EQ(record[0].path, QStringLiteral("/jcluster/spot3.html"));
    EXPECT_EQ(record[0].query, QByteArray("a=1"));
    EXPECT_EQ(record[1].path, QStringLiteral("/dxscape/ww25.html"));
    EXPECT_TRUE(record[1].query.isEmpty());
    ASSERT_TRUE(sim.clearRequests());
    EXPECT_TRUE(sim.requests().isEmpty());
}

} // namespace

int main(int argc, char **argv)
{
    // A QCoreApplication exists for the whole run, before any test builds its simulator.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
