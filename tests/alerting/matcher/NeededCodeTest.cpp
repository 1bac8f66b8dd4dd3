// Records whose code is "NEW" (or, with the code empty, whose QTH is "NEW"): a row matches when its
// area code is not in the operator's log on the row's band, the other fields still applying;
// without a log the records mean what they always meant.

#include "RecordingOutputs.h"

#include "alerting/matcher/SpotMatcher.h"
#include "awards/LogImport.h"
#include "awards/SpotCodeStatus.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QString data(const char *path)
{
    return QStringLiteral(QOLT_TEST_DATA "/") + QString::fromLatin1(path);
}

// The fixture logs: on 7 MHz 1001 and 1002 confirmed, gun 01001 worked, 0101 worked in FT8; on
// 14 MHz ku 100101.
awards::WorkedTable fixtureLog()
{
    return awards::importLogs({ data("awards/log.adi"), data("awards/log.csv") }).table;
}

QStringList jclusterRow(const char16_t *freq, const char16_t *call, const char16_t *code,
    const char16_t *mode, const char16_t *qth = u"TOKYO")
{
    return { s(u"08/05 12:34"), s(freq), s(call), s(code), s(qth), s(mode), QString(), s(u"JA9REP") };
}

class NeededCodeTest : public ::testing::Test
{
protected:
    AlertState state;
    GridRegistry grids;
    RecordingOutputs outputs;
    std::unique_ptr<SpotGrid> jcluster = gridFor(SourceKey::JCLUSTER,
        {
            jclusterRow(u"7023.5", u"JA1AAA", u"1001", u"CW"), // worked on 7
            jclusterRow(u"7010.0", u"JA1BBB", u"1003", u"CW"), // needed on 7
            jclusterRow(u"14020", u"JA1CCC", u"1001", u"CW"), // needed on 14
            jclusterRow(u"7030", u"JA1DDD", u"", u"CW"), // no code
            jclusterRow(u"7025", u"JA2EEE", u"01001B", u"SSB"), // a town of a worked gun
            jclusterRow(u"7074", u"JA8FFF", u"0101", u"CW"), // worked on 7, but in FT8
            jclusterRow(u"7.0x", u"JA1GGG", u"1004", u"CW"), // frequency not a number
            jclusterRow(u"7001", u"JA1JJJ", u"1002", u"CW", u"NEWTOWN"), // worked on 7
        });
    std::unique_ptr<SpotGrid> cwBoard = gridFor(SourceKey::CWIDO,
        { { s(u"8/5 12:34"), s(u"7012.0"), s(u"JA3HHH"), s(u"JCG#01002"), QString(), s(u"CQ"), s(u"JA9REP") },
            { s(u"8/5 12:33"), s(u"7.012"), s(u"JA3III"), s(u"JCC#1002"), QString(), s(u"CQ"),
                s(u"JA9REP") } });

    NeededCodeTest()
    {
        grids.add(SourceKey::JCLUSTER, jcluster.get());
        grids.add(SourceKey::CWIDO, cwBoard.get());
    }

    // The calls of the rows a single criterion matches.
    QStringList calls(const awards::SpotCodeStatus *log, const QString &key, int n, const char16_t *band,
        const char16_t *call = u"", const char16_t *code = u"NEW", const char16_t *qth = u"")
    {
        SpotMatcher matcher(state, grids, outputs, QString(), log);
        state.AlertBand = s(band);
        state.AlertCall = s(call);
        state.AlertQth = s(qth);
        state.AlertCode = s(code);
        state.AlertCodeLen = int(state.AlertCode.size());
        state.AlertText.clear();
        matcher.MatchSpots(key, n);
        QStringList found;
        for (const QString &line : state.AlertText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            found << line.section(u' ', 1, 1);
        return found;
    }
};

TEST_F(NeededCodeTest, MatchesCodesNotInTheLogOnTheSpotsBand)
{
    const awards::TableCodeStatus log(fixtureLog());
    EXPECT_EQ(calls(&log, SourceKey::JCLUSTER, 7, u"7."), QStringList { s(u"JA1BBB") });
    // No band given: needed on whatever band the spot is on.
    EXPECT_EQ(calls(&log, SourceKey::JCLUSTER, 7, u""), QStringList({ s(u"JA1BBB"), s(u"JA1CCC") }));
    // The other fields still apply.
    EXPECT_EQ(calls(&log, SourceKey::JCLUSTER, 7, u"", u"JA1C"), QStringList { s(u"JA1CCC") });
    EXPECT_TRUE(calls(&log, SourceKey::JCLUSTER, 7, u"", u"JA9").isEmpty());
    // The same with "NEW" in the QTH field and the code field empty.
    EXPECT_EQ(calls(&log, SourceKey::JCLUSTER, 8, u"7.", u"", u"", u"NEW"), QStringList { s(u"JA1BBB") });
    // Only the new rows.
    EXPECT_TRUE(calls(&log, SourceKey::JCLUSTER, 1, u"7.").isEmpty());
    // Board codes carry their tags; a kHz figure is converted, an MHz one read as it is.
    EXPECT_EQ(calls(&log, SourceKey::CWIDO, 2, u"7."), QStringList { s(u"JA3HHH") });
}

TEST_F(NeededCodeTest, PerModeTableCountsOnlyTheSpotsMode)
{
    const awards::TableCodeStatus log(fixtureLog(), /*byMode=*/true);
    // 0101 was worked on 7 MHz in FT8, so a CW spot of it is needed; 1001 was worked in CW.
    EXPECT_EQ(calls(&log, SourceKey::JCLUSTER, 7, u"7."), QStringList({ s(u"JA1BBB"), s(u"JA8FFF") }));
}

TEST_F(NeededCodeTest, WithoutALogNewIsThePlainTextItWas)
{
    // As a code of three characters it never matches; as a QTH it is a fragment of the QTH column.
    EXPECT_TRUE(calls(nullptr, SourceKey::JCLUSTER, 8, u"7.").isEmpty());
    EXPECT_TRUE(calls(nullptr, SourceKey::JCLUSTER, 8, u"").isEmpty());
    EXPECT_EQ(calls(nullptr, SourceKey::JCLUSTER, 8, u"7.", u"", u"", u"NEW"), QStringList { s(u"JA1JJJ") });
}

TEST_F(NeededCodeTest, WaitListRecordSevenNewAlertsOnNeededCodesOnly)
{
    const awards::TableCodeStatus log(fixtureLog());
    state.ListCheck = 1;
    state.AlertKind = QStringLiteral("Sound");
    SpotMatcher matcher(state, grids, outputs, data("matcher/needed.txt"), &log);
    matcher.WaitListScan(SourceKey::JCLUSTER, 8);
    EXPECT_EQ(outputs.calls,
        QStringList({ s(u"popup|12:34 JA1BBB 7.0100 CW TOKYO 1003|JA1BBB 7.0100"), s(u"sound") }));
    EXPECT_EQ(state.ScanBusy, 0);
}

} // namespace
