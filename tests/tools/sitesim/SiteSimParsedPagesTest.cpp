// The simulator's DX and board pages read by the project's own parsers, as the main window reads
// them: the site's bytes as text, upper-cased. Entries added on top between two loads come out as
// that many new rows.

#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/MainPageState.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "parsers/dx/DxPageParser.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"
#include "platform/transfer/Transfer.h"
#include "tools/sitesim/SiteSim.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using namespace qolt;

namespace {

using ParseFn = void (*)(const QString &, SpotGrid &, MainPageState &);

struct Source {
    const char *key;
    const char *path;
    const char *site; // store name for the control interface
    ParseFn parse;
};

const Source kSources[] = {
    { "DXSCAPE", "/dxscape/ww25.html", "dxscape", ParseDxscapePage },
    { "DXSCAPE", "/dxscape/ja25.html", "dxscape", ParseDxscapePage },
    { "DXSUMIT", "/dxsummit/dx15.html", "dxsummit", ParseDxSummitPage },
    { "IN50M", "/board50/rt50.cgi", "board50", ParseBandBoardPage },
    { "IN144M", "/board144/rt144.cgi", "board144", ParseBandBoardPage },
    { "CWIDO", "/cwboard/cwido.cgi", "cwboard", ParseCwBoardPage },
};

QJsonObject spot(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QJsonObject o;
    for (const auto &[k, v] : fields)
        o.insert(QLatin1String(k), QString::fromUtf8(v));
    return o;
}

class SiteSimParsedPagesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(sim.isRunning()); }

    QByteArray bytes(const char *path) { return fetch.OpenUrlBytes(sim.url(QLatin1String(path))); }
    // As the page dispatcher hands a page to its parser.
    QString page(const char *path) { return vb::UCase(fromCp932(bytes(path))); }

    // Parses the source's page into `grid` (laid out for its key) with the shared state.
    void load(const Source &s)
    {
        if (!gridPtr || layoutKey != s.key) {
            gridPtr = std::make_unique<SpotGrid>();
            applyLayout(*gridPtr, layoutForSourceKey(QLatin1String(s.key)));
            layoutKey = QLatin1String(s.key);
        }
        s.parse(page(s.path), grid(), state);
    }

    SpotGrid &grid() { return *gridPtr; }

    int newRows()
    {
        int n = 0;
        for (int r = 1; r < grid().Rows() && grid().CellBackColor(r, 0) == kNewRowColor; ++r)
            ++n;
        return n;
    }

    SiteSim sim;
    Transfer fetch;
    std::unique_ptr<SpotGrid> gridPtr;
    QString layoutKey; // the source key gridPtr is laid out for
    MainPageState state;
};

TEST_F(SiteSimParsedPagesTest, AddedEntriesOnTopAreCountedAsNewRowsOnTheNextLoad)
{
    for (const Source &s : kSources) {
        SCOPED_TRACE(s.path);
        state = MainPageState();
        layoutKey.clear(); // a fresh grid
        load(s);
        ASSERT_FALSE(grid().TextMatrix(1, 0).trimmed().isEmpty());
        EXPECT_EQ(state.newRowCount, 0); // the first load has nothing to compare with

        // Generated CW entries now and then lack a frequency and make no row: give numbered ones.
        const bool cw = QLatin1String(s.key) == u"CWIDO";
        if (cw)
            sim.addSpots(QLatin1String(s.site),
                QJsonArray { spot({ { "freq", "7001.0" } }), spot({ { "freq", "7002.0" } }),
                    spot({ { "freq", "7003.0" } }) });
        else
            sim.addSpots(QLatin1String(s.site), 3);
        load(s);
        EXPECT_EQ(state.newRowCount, 3);
        EXPECT_EQ(newRows(), 3);

        load(s); // unchanged: no count, the colours stay
        EXPECT_EQ(state.newRowCount, 0);
        EXPECT_EQ(newRows(), 3);
    }
}

TEST_F(SiteSimParsedPagesTest, DxLinesCutIntoTheirColumnsWithLinksAndReferencesRead)
{
    sim.addSpots(u"dxscape"_qs,
        QJsonArray { spot({ { "call", "VK9DX" }, { "time", "1234Z" }, { "freq", "14025.0" },
            { "remarks", "UP +2 -EU <JA>" }, { "from", "JA1XYZ" } }) });
    sim.addSpots(u"dxsummit"_qs,
        QJsonArray { spot({ { "from", "W1AW" }, { "freq", "7005.5" }, { "call", "JD1/JA1ABC" },
            { "remarks", "CQ +JA -EU <5/9>" }, { "time", "1234" } }) });
    const QByteArray raw = bytes("/dxsummit/dx15.html");
    EXPECT_TRUE(raw.contains(R"(TARGET="_blank">W1AW</A>)"));
    EXPECT_TRUE(raw.contains("CQ &#43;JA &#45;EU &lt;5/9&gt;"));
    EXPECT_TRUE(bytes("/dxscape/ja25.html").contains("UP &#043;2 &#045;EU &lt;JA&gt;"));

    const struct {
        Source source;
        QStringList row1;
    } cases[] = {
        { kSources[1],
            { u"1234Z"_qs, u"  14025.0"_qs, u"VK9DX"_qs.leftJustified(13), {}, {},
                u"UP +2 -EU <JA>"_qs.leftJustified(31), u"JA1XYZ"_qs } },
        { kSources[2],
            { u"1234 12 MAY"_qs, u"  7005.5"_qs, u"JD1/JA1ABC "_qs, {}, {},
                u"CQ +JA -EU <5/9>"_qs.leftJustified(30), u"W1AW"_qs } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.path);
        load(c.source);
        EXPECT_EQ(grid().rowTexts(1), c.row1);
    }
}

TEST_F(SiteSimParsedPagesTest, RealTimeBoardEntriesGiveAsciiFrequencyAreaCodeAndTheDownArrowCase)
{
    sim.addSpots(u"board144"_qs,
        QJsonArray { spot({ { "date", "12/05" }, { "time", "12:00" }, { "from", "JH4ABC" }, { "freq", "↓" },
                         { "call", "JA2XYZ" }, { "code", "" }, { "remarks", "QSY 144.180" } }),
            spot({ { "date", "12/05" }, { "time", "12:03" }, { "from", "JA1XYZ" },
                { "freq", "１４４．１２５" }, { "call", "ＪＡ１ＡＢＣ／１" }, { "code", "JCC 1001" },
                { "remarks", "59  R&R <QSB>" } }) });
    const QByteArray raw = bytes("/board144/rt144.cgi");
    EXPECT_TRUE(raw.contains(toCp932(
        u"<B>[１４４．１２５]</B> ＪＡ１ＡＢＣ／１ JCC&nbsp;1001 59&nbsp;&nbsp;R&amp;R &lt;QSB&gt;<BR>"_qs)));
    load(kSources[4]);
    EXPECT_EQ(grid().rowTexts(1),
        (QStringList { u"12/05 12:03"_qs, u"144.125"_qs, u"JA1ABC/1"_qs, u"JCC#1001"_qs, {},
            u"59 R&R <QSB>"_qs, u"JA1XYZ"_qs }));
    EXPECT_EQ(grid().rowTexts(2),
        (QStringList { u"12/05 12:00"_qs, {}, {}, u"↓"_qs, {}, u"144.180"_qs, u"JH4ABC"_qs }));
}

TEST_F(SiteSimParsedPagesTest, RealTimeBoardsAreKnownByTheirTitleAndTheirFirstParenthesisOpensTheNewestEntry)
{
    const struct {
        Source source;
        QString title; // as the page dispatcher looks for it
    } cases[] = { { kSources[3], u"<HTML><HEAD><TITLE>６Ｍ"_qs },
        { kSources[4], u"<HTML><HEAD><TITLE>144Mhz"_qs } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.path);
        sim.addSpots(QLatin1String(c.source.site),
            QJsonArray { spot({ { "date", "12/06" }, { "time", "07:15" }, { "from", "JR2KQT" } }) });
        const QString text = fromCp932(bytes(c.source.path));
        EXPECT_TRUE(text.startsWith(c.title, Qt::CaseInsensitive)) << text.left(40).toStdString();
        // The dispatcher's change excerpt runs from the page's first "(" to the next one.
        const QString upper = vb::UCase(text);
        const qsizetype open = upper.indexOf(u'(');
        const QString excerpt = upper.mid(open, upper.indexOf(u'(', open + 1) - open);
        EXPECT_TRUE(excerpt.startsWith(u"(12/06 07:15) JR2KQT</SMALL>"_qs)) << excerpt.toStdString();
    }
}

TEST_F(SiteSimParsedPagesTest, CwBoardMarksNewAndStandardEntriesAndSkipsThoseWithoutFrequency)
{
    const QString text = page("/cwboard/cwido.cgi");
    EXPECT_EQ(text.count(u"<SMALL CLASS=\"NEW\">"_qs), 4);
    EXPECT_EQ(text.count(u"<SMALL CLASS=\"STD\">"_qs), 26);
    EXPECT_LT(text.lastIndexOf(u"CLASS=\"NEW"_qs), text.indexOf(u"CLASS=\"STD"_qs));

    // The first twelve entries hold two announcements without a frequency: they fill the ten rows.
    QStringList heads;
    for (qsizetype at = text.indexOf(u"<SMALL CLASS="_qs); at >= 0 && heads.size() < 12;
         at = text.indexOf(u"<SMALL CLASS="_qs, at + 1))
        heads << text.mid(at + 19, 11); // after <SMALL CLASS="NEW">
    load(kSources[5]);
    EXPECT_EQ(grid().TextMatrix(10, 0), heads.value(11));
    for (int r = 1; r <= 10; ++r)
        EXPECT_GE(vb::Val(grid().TextMatrix(r, 1)), 1.0) << r;

    sim.addSpots(u"cwboard"_qs,
        QJsonArray {
            spot({ { "freq", "明日" }, { "call", "JA1ABC/1" }, { "code", "" }, { "remarks", "移動予定" } }),
            spot({ { "date", "12/05" }, { "time", "12:00" }, { "from", "JA1XYZ" }, { "freq", "７０２５．０" },
                { "call", "" }, { "code", "JCC 1001" }, { "remarks", "TNX \"FB\"" } }) });
    load(kSources[5]);
    EXPECT_EQ(state.newRowCount, 1); // one new row: the other new entry has no frequency
    EXPECT_EQ(grid().rowTexts(1),
        (QStringList { u"12/05 12:00"_qs, u"7025.0"_qs, {}, u"JCC#1001"_qs, {}, u"\"FB\""_qs,
            u"JA1XYZ"_qs })); // word 6 gives way to the code
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
