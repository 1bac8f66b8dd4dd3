// The single criterion against one page's new rows: band, call, QTH and code tests per source,
// the required mask, the "ALL." rule, the alert lines and the delivery by alert kind.

#include "RecordingOutputs.h"

#include "alerting/matcher/SourceRule.h"
#include "alerting/matcher/SpotMatcher.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

// Builds a QString from a UTF-16 literal.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Every field defaults to empty, so a designated initialiser sets only the tests it names.
struct Criterion {
    const char16_t *band = u"";
    const char16_t *call = u"";
    const char16_t *qth = u"";
    const char16_t *code = u"";
};

class MatchSpotsTest : public ::testing::Test
{
protected:
    // Single-criterion mode, alert kind "Off": the scan delivers nothing but leaves its lines.
    AlertState state;
    GridRegistry grids;
    RecordingOutputs outputs;
    // A path in a folder that does not exist.
    SpotMatcher matcher { state, grids, outputs, QStringLiteral("/nonexistent/MachiList.txt") };
    std::vector<std::unique_ptr<SpotGrid>> owned;

    void show(const QString &key, const QList<QStringList> &rows)
    {
        owned.push_back(gridFor(key, rows));
        grids.add(key, owned.back().get());
    }
    // Every field is set on every call so nothing carries over from the last scan. The code length
    // follows the code, and the lines are cleared first, so the return value holds only this
    // scan's lines.
    QString scan(const QString &key, int n, const Criterion &c)
    {
        state.AlertBand = s(c.band);
        state.AlertCall = s(c.call);
        state.AlertQth = s(c.qth);
        state.AlertCode = s(c.code);
        state.AlertCodeLen = int(state.AlertCode.size());
        state.AlertText.clear();
        matcher.MatchSpots(key, n);
        return state.AlertText;
    }
};

// Column 1 holds the frequency, column 2 the call, column 3 the code, column 4 the QTH and column
// 5 the mode.
QStringList jclusterRow(const char16_t *freq, const char16_t *call, const char16_t *code)
{
    return { s(u"08/05 12:34"), s(freq), s(call), s(code), s(u"TOKYO"), s(u"CW"), s(u"QRV"), s(u"JA9REP"),
        s(u"101") };
}
// Column 4 is empty and column 5 holds the remarks "KAWASAKI CQ".
QStringList boardRow(const char16_t *freq, const char16_t *call, const char16_t *code)
{
    return { s(u"8/5 12:34"), s(freq), s(call), s(code), QString(), s(u"KAWASAKI CQ"), s(u"JA9REP") };
}

struct BandCase {
    const char16_t *key;
    const char16_t *frequency;
    const char16_t *band; // as the wait list normalises it
    bool match;
};

TEST_F(MatchSpotsTest, BandPrefixOfTheFrequencyPerSource)
{
    const BandCase cases[] = {
        { u"CWIDO", u"7023.5", u"7.", true }, // kHz, becomes 7.0235
        { u"CWIDO2", u"1840", u"1.", true }, // 1.8400
        { u"IN50M2", u"1294.0", u"1.", false }, // MHz already: not converted, band 1294
        { u"IN50M2", u"1294.0", u"1294.", true },
        { u"BBB", u"1300.0", u"1300.", true }, // 1300 itself is not converted
        { u"BBBSSB", u"7.023", u"7.", true }, // MHz as written
        { u"CWIDO", u"ABC", u"7.", false }, // not a number: left as shown
        { u"JCLUSTER", u"7023.5", u"7.", true },
        { u"JCLUSTER1", u"144200", u"144.", true }, // always kHz on J-Cluster
        { u"JCLUSTER", u"7.023", u"7.", false }, // 0.0070
        { u"IN50M", u"50.150", u"50.", true }, // main-window boards: band anywhere in column 1
        { u"IN144M", u"433.00/145.00", u"145.", true },
        { u"IN50M", u"50150", u"50.", false },
    };
    // Each case shows a fresh one-row grid on its key and scans that one row.
    for (const BandCase &c : cases) {
        const QString key = s(c.key);
        // J-Cluster keys get the J-Cluster column layout, and every other key gets the board
        // layout.
        show(key,
            { key.startsWith(u"JCLUSTER") ? jclusterRow(c.frequency, u"JA1ABC", u"")
                                          : boardRow(c.frequency, u"JA1ABC", u"") });
        // Only the band is tested, and a match is any non-empty alert text.
        EXPECT_EQ(!scan(key, 1, { .band = c.band }).isEmpty(), c.match)
            << key.toStdString() << " " << s(c.frequency).toStdString() << " " << s(c.band).toStdString();
    }
}

TEST_F(MatchSpotsTest, FiveCharacterCodeFindsTheTownLetterFormOnly)
{
    // Each row is judged on its own: a hit in one row never carries to the next.
    show(SourceKey::CWIDO,
        { boardRow(u"7023", u"JA1AAA", u"JCG#01001A"), boardRow(u"7023", u"JA1BBB", u"1001"),
            boardRow(u"7023", u"JA1CCC", u"JCC#01001"), boardRow(u"7023", u"JA1DDD", u"010010"),
            boardRow(u"7023", u"JA1EEE", u"JCG#01001あ") });
    // The five-character code matches "01001A" and "01001" but not "1001", "010010" or a kana
    // letter after it. Lines are joined by "\r\n", with the tag taken off the code.
    const QString text = scan(SourceKey::CWIDO, 5, { .code = u"01001" });
    EXPECT_EQ(text, s(u"12:34 JA1AAA 7023 KAWASAKI CQ 01001A\r\n12:34 JA1CCC 7023 KAWASAKI CQ 01001"));
}

struct CodeCase {
    const char16_t *wanted;
    const char16_t *cell;
    bool match;
};

TEST_F(MatchSpotsTest, CodeTestByLengthOfTheWantedCode)
{
    // Four and six characters match a tagged cell exactly, while three and seven never match, and
    // an empty cell never matches.
    const CodeCase cases[] = {
        { u"1001", u"JCC#1001", true },
        { u"1001", u"10011", false },
        { u"100110", u"AJA#100110", true },
        { u"100110", u"10011", false },
        { u"100", u"JCC#100", false },
        { u"0100101", u"0100101", false },
        { u"1001", u"", false },
    };
    for (const CodeCase &c : cases) {
        show(SourceKey::IN144M2, { boardRow(u"145.00", u"JA1ABC", c.cell) });
        EXPECT_EQ(!scan(SourceKey::IN144M2, 1, { .code = c.wanted }).isEmpty(), c.match)
            << s(c.wanted).toStdString() << " / " << s(c.cell).toStdString();
    }
    // J-Cluster compares column 3 as shown: the tag is not taken off.
    show(SourceKey::JCLUSTER,
        { jclusterRow(u"7023", u"JA1ABC", u"JCC#1001"), jclusterRow(u"7023", u"JA1XYZ", u"1001") });
    // Only the untagged row matches, and 7023 kHz is shown as 7.0230.
    EXPECT_EQ(scan(SourceKey::JCLUSTER, 2, { .code = u"1001" }), s(u"12:34 JA1XYZ 7.0230 CW TOKYO 1001"));
}

TEST_F(MatchSpotsTest, EveryGivenCriterionMustHoldAndNoneGivenMatchesNothing)
{
    show(SourceKey::CWIDO,
        { boardRow(u"7023", u"JA1ABC", u"JCC#1001"), boardRow(u"14050", u"JA1ABC", u"JCC#1001"),
            boardRow(u"7023", u"JH1XYZ", u"JCC#1001") });
    // Each criterion given must hold: the second row fails the band and the third fails the call.
    EXPECT_EQ(
        scan(SourceKey::CWIDO, 3, { .band = u"7.", .call = u"JA1", .qth = u"KAWASAKI", .code = u"1001" }),
        s(u"12:34 JA1ABC 7023 KAWASAKI CQ 1001"));
    EXPECT_EQ(scan(SourceKey::CWIDO, 3, { .call = u"ja1" }), u"") << "the call test is case-sensitive";
    EXPECT_EQ(scan(SourceKey::CWIDO, 3, {}), u"");
    EXPECT_EQ(scan(SourceKey::CWIDO, 2, { .call = u"XYZ" }), u"") << "only the new rows are examined";
    // A count above the grid's three rows still reaches the third row, which a count of 2 left
    // out.
    EXPECT_EQ(scan(SourceKey::CWIDO, 99, { .call = u"XYZ" }), s(u"12:34 JH1XYZ 7023 KAWASAKI CQ 1001"));
}

TEST_F(MatchSpotsTest, OverseasSourcesTakeOnlyRecordsWithCodeDx)
{
    show(SourceKey::DXSCAPE,
        { { s(u"1234Z"), s(u"  14025.0"), s(u"JA1ABC       "), QString(), QString(), s(u"UP 2"), s(u"W1AW") },
            { s(u"1235Z"), s(u"   7005.0"), s(u"VK2XX        "), QString(), QString(), QString(),
                s(u"W1AW") } });
    show(SourceKey::DXSUMIT,
        { { s(u"1234 05-Aug"), s(u"21025.0"), s(u"JA1ABC"), QString(), QString(), QString(), s(u"K1") } });
    show(SourceKey::JCLUSTER, { jclusterRow(u"7023", u"JA1ABC", u"1001") });

    // Code DX alone has nothing else to test, so nothing matches.
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .code = u"DX" }), u"") << "code DX alone: mask 0";
    // The line shows the frequency trimmed but unconverted, followed by empty columns, hence the
    // two trailing spaces.
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .call = u"JA1", .code = u"DX" }), s(u"1234Z JA1ABC 14025.0  "));
    // The title is the call and frequency of the last hit.
    EXPECT_EQ(state.AlertTitle, u"JA1ABC 14025.0");
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .band = u"7.", .code = u"DX" }), s(u"1235Z VK2XX 7005.0  "));
    EXPECT_EQ(scan(SourceKey::DXSUMIT, 1, { .call = u"JA1", .code = u"DX" }), s(u"1234 JA1ABC 21025.0  "));
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .qth = u"UP", .code = u"DX" }), u"")
        << "column 3 is always empty";
    // Overseas sources refuse any code other than DX, and a missing code too, while J-Cluster
    // refuses DX.
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .call = u"JA1", .code = u"1001" }), u"");
    EXPECT_EQ(scan(SourceKey::DXSCAPE, 2, { .call = u"JA1" }), u"");
    EXPECT_EQ(scan(SourceKey::JCLUSTER, 1, { .call = u"JA1", .code = u"DX" }), u"");
}

TEST_F(MatchSpotsTest, AllOnJClusterListsEveryNewRowWithTheFrequencyAsShown)
{
    show(SourceKey::JCLUSTER,
        { jclusterRow(u"7023.5", u"JA1ABC", u"1001"), jclusterRow(u"14050", u"JH2XYZ", u""),
            jclusterRow(u"50150.0", u"JR3QQQ", u"27001A"), jclusterRow(u"7001", u"JA4OLD", u"") });
    show(SourceKey::CWIDO, { boardRow(u"7023.5", u"JA1ABC", u"") });
    // "all." matches in any case and lists each of the three new rows whatever the call, with the
    // frequency unconverted. The fourth row is not new.
    EXPECT_EQ(scan(SourceKey::JCLUSTER, 3, { .band = u"all.", .call = u"NOBODY" }),
        s(u"12:34 JA1ABC 7023.5 CW TOKYO 1001\r\n12:34 JH2XYZ 14050 CW TOKYO \r\n"
          u"12:34 JR3QQQ 50150.0 CW TOKYO 27001A"));
    // The title follows the last listed row.
    EXPECT_EQ(state.AlertTitle, u"JR3QQQ 50150.0");
    EXPECT_EQ(scan(SourceKey::CWIDO, 1, { .band = u"ALL." }), u"") << "ALL is no band prefix elsewhere";
}

TEST_F(MatchSpotsTest, JClusterLineAndTitleUseTheMhzFrequency)
{
    show(SourceKey::JCLUSTER1, { jclusterRow(u"7023.5", u"JA1ABC", u"1001") });
    // J-Cluster 1 converts 7023.5 kHz to 7.0235 in both the line and the title.
    EXPECT_EQ(scan(SourceKey::JCLUSTER1, 1, { .band = u"7." }), s(u"12:34 JA1ABC 7.0235 CW TOKYO 1001"));
    EXPECT_EQ(state.AlertTitle, u"JA1ABC 7.0235");
}

TEST_F(MatchSpotsTest, LiveClusterTestsBandCallCommentAndTaggedCode)
{
    const auto row = [](const char16_t *freq, const char16_t *call, const char16_t *code,
                         const char16_t *comment) {
        return QStringList { s(u"1234Z"), s(freq), s(call), s(code), QString(), s(comment), s(u"JA9REP") };
    };
    show(SourceKey::CLUSTER,
        { row(u"7023.5", u"JA1ABC", u"JCC#1001", u"CQ JCC 1001 TOKYO"),
            row(u"14025.0", u"VK9XX", u"", u"UP 2"),
            row(u"7001.0", u"JG1OLD", u"JCG#01001A", u"JCG 01001A") });
    // A band plus a four-character code matches the tagged "JCC#1001". The line shows MHz, the
    // comment column and the code without its tag.
    EXPECT_EQ(scan(SourceKey::CLUSTER, 2, { .band = u"7.", .code = u"1001" }),
        s(u"1234Z JA1ABC 7.0235 CQ JCC 1001 TOKYO 1001"));
    EXPECT_EQ(state.AlertTitle, u"JA1ABC 7.0235");
    // The QTH test reads the comment column "UP 2", and the empty code leaves a trailing space.
    EXPECT_EQ(scan(SourceKey::CLUSTER, 2, { .call = u"VK9", .qth = u"UP" }), s(u"1234Z VK9XX 14.0250 UP 2 "));
    // TOKYO is in the comment but the code is not 1305, so the row fails.
    EXPECT_EQ(scan(SourceKey::CLUSTER, 2, { .qth = u"TOKYO", .code = u"1305" }), u"");
    // The third row is reached only with a count of 3, and its tagged town-letter code matches
    // "01001".
    EXPECT_EQ(scan(SourceKey::CLUSTER, 3, { .code = u"01001" }), s(u"1234Z JG1OLD 7.0010 JCG 01001A 01001A"));
    // "ALL." lists rows with the frequency as shown, not converted.
    EXPECT_EQ(scan(SourceKey::CLUSTER, 2, { .band = u"ALL." }),
        s(u"1234Z JA1ABC 7023.5 CQ JCC 1001 TOKYO 1001\r\n1234Z VK9XX 14025.0 UP 2 "));
    EXPECT_EQ(scan(SourceKey::CLUSTER, 2, { .call = u"VK9", .code = u"DX" }), u"")
        << "not an overseas source";
}

TEST_F(MatchSpotsTest, GridsOfClosedWindowsAndUnknownKeysGiveNoRows)
{
    // Nothing is registered for this key yet.
    EXPECT_EQ(scan(SourceKey::BBB, 5, { .band = u"7." }), u"");
    {
        // The grid dies at the closing brace, and the scan after it gets no rows.
        auto grid = gridFor(SourceKey::BBB, { boardRow(u"7023", u"JA1ABC", u"") });
        grids.add(SourceKey::BBB, grid.get());
        EXPECT_NE(scan(SourceKey::BBB, 1, { .band = u"7." }), u"");
    }
    EXPECT_EQ(scan(SourceKey::BBB, 1, { .band = u"7." }), u"") << "a destroyed grid drops out";
    EXPECT_EQ(scan(QStringLiteral("NOSUCH"), 1, { .band = u"7." }), u"");
    // A scan in single-criterion mode leaves the busy flag down.
    EXPECT_EQ(state.ScanBusy, 0);
}

TEST_F(MatchSpotsTest, ScanBusyStaysUpInWaitListModeOnly)
{
    show(SourceKey::CWIDO, { boardRow(u"7023", u"JA1ABC", u"") });
    // In wait-list mode the flag stays raised after the scan, and nothing is delivered.
    state.ListCheck = 1;
    scan(SourceKey::CWIDO, 1, { .band = u"7." });
    EXPECT_EQ(state.ScanBusy, 1);
    EXPECT_TRUE(outputs.calls.isEmpty()) << "the wait-list scan delivers at its end";
    state.ListCheck = 0;
    state.AlertKind = QStringLiteral("Sound");
    // An empty criterion matches nothing, so nothing is delivered.
    scan(SourceKey::CWIDO, 1, {});
    EXPECT_EQ(state.ScanBusy, 0);
    scan(SourceKey::CWIDO, 1, { .band = u"7." });
    EXPECT_EQ(state.ScanBusy, 0);
    EXPECT_EQ(
        outputs.calls, QStringList({ s(u"popup|12:34 JA1ABC 7023 KAWASAKI CQ |JA1ABC 7023"), s(u"sound") }));
}

struct KindCase {
    const char16_t *kind;
    int logMode;
    QStringList calls;
    int showing;
};

TEST(PerformAlertTest, EachKindDeliversItsWayAndLogModeTwoAlwaysLogs)
{
    const QString text = s(u"12:34 JA1ABC 7.0235 CW TOKYO 1001\r\n12:35 JH1XYZ 7.0100 CW YOKOHAMA 1101");
    const QString title = s(u"JH1XYZ 7.0100");
    // Off logs only when LogMode is 2, an empty kind delivers nothing, Sound pops up and sets
    // AlertShowing, and Mail goes to the tool and also logs under LogMode 2.
    const KindCase cases[] = {
        { u"Off", 2, { u"log|"_qs + text }, 0 },
        { u"Off", 1, {}, 0 },
        { u"", 0, {}, 0 },
        { u"Sound", 0, { u"popup|"_qs + text + u'|' + title, u"sound"_qs }, 1 },
        { u"Mail", 2, { u"tool|"_qs + text + u'|' + title, u"log|"_qs + text }, 0 },
    };
    for (const KindCase &c : cases) {
        AlertState state;
        GridRegistry grids;
        RecordingOutputs outputs;
        SpotMatcher matcher(state, grids, outputs, QString());
        state.AlertKind = s(c.kind);
        state.LogMode = c.logMode;
        state.AlertTitle = title;
        matcher.PerformAlert();
        // With empty alert text, no kind delivers anything.
        EXPECT_TRUE(outputs.calls.isEmpty()) << "no text, nothing delivered";
        state.AlertText = text;
        matcher.PerformAlert();
        EXPECT_EQ(outputs.calls, c.calls) << s(c.kind).toStdString() << c.logMode;
        EXPECT_EQ(state.AlertShowing, c.showing);
    }
}

TEST(WatchSwitchTest, EachSourceHasTheSwitchOfItsGroup)
{
    AlertState state;
    state.M50 = 1;
    state.KS = 1;
    // Both 50 MHz boards read the one switch set here.
    EXPECT_EQ(watchSwitch(state, SourceKey::IN50M2), 1);
    EXPECT_EQ(watchSwitch(state, SourceKey::IN50M), 1);
    EXPECT_EQ(watchSwitch(state, SourceKey::IN144M), 0);
    EXPECT_EQ(watchSwitch(state, SourceKey::BBBSSB), 1);
    EXPECT_EQ(watchSwitch(state, SourceKey::BBB), 0);
    // An unknown key gives 0.
    EXPECT_EQ(watchSwitch(state, QStringLiteral("NOSUCH")), 0);
}

} // namespace
