// "NEW" records with the country lookup on: an overseas station on a DX page or the live cluster
// matches when its DXCC entity is not in the operator's log on the row's band; a Japanese
// station on the cluster keeps the area-code meaning; with the lookup off nothing changes.

#include "RecordingOutputs.h"

#include "alerting/matcher/SpotMatcher.h"
#include "awards/LogImport.h"
#include "awards/SpotCodeStatus.h"
#include "countries/CountryFiles.h"
#include "countries/EntityLog.h"
#include "countries/TableEntityNeeds.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

const QString kDxLog = QStringLiteral(QOLT_TEST_DATA "/countries/dx-log.adi");
const QString kCodeLog = QStringLiteral(QOLT_TEST_DATA "/awards/log.adi");

// DXSCAPE and cluster rows: time, kHz, call, code, Ent, remarks, reporter.
QStringList dxRow(const QString &kHz, const QString &call, const QString &code = {})
{
    return { QStringLiteral("1234Z"), kHz, call, code, QString(), QStringLiteral("CQ"),
        QStringLiteral("JA1REP") };
}

class NeededEntityTest : public ::testing::Test
{
protected:
    AlertState state;
    GridRegistry grids;
    RecordingOutputs outputs;
    countries::CountryFiles files = countries::loadCountryFiles(QString());
    // The DX log (US confirmed and DL confirmed on 40 m, England and France worked on 20 m) and the
    // area-code fixture log (1002 on 7 MHz).
    awards::TableCodeStatus codes { awards::importLogs({ kDxLog, kCodeLog }).table };
    std::unique_ptr<countries::TableEntityNeeds> entities;
    std::unique_ptr<SpotGrid> dxscape = gridFor(SourceKey::DXSCAPE,
        {
            dxRow(u"14025.0"_qs, u"DL2AAA    "_qs), // DL not on 20 m: needed
            dxRow(u"14030.0"_qs, u"K5XYZ     "_qs), // US confirmed on 20 m
            dxRow(u"7030.0"_qs, u"DL2BBB    "_qs), // DL confirmed on 40 m
            dxRow(u"14200.0"_qs, u"G4AAA     "_qs), // worked, not confirmed: not needed
            dxRow(u"14010.0"_qs, u"JA1ZZZ    "_qs), // Japanese: no entity meaning
        });
    std::unique_ptr<SpotGrid> cluster = gridFor(SourceKey::CLUSTER,
        {
            dxRow(u"7010.0"_qs, u"JA1BBB"_qs, u"JCC#1003"_qs), // area code needed on 7
            dxRow(u"7012.0"_qs, u"JA1AAA"_qs, u"JCC#1002"_qs), // area code confirmed on 7
            dxRow(u"7020.0"_qs, u"XX9ABC"_qs), // Macao not in the log
            dxRow(u"7025.0"_qs, u"DL2CCC"_qs), // confirmed on 40 m
        });

    NeededEntityTest()
    {
        if (files.table)
            entities = std::make_unique<countries::TableEntityNeeds>(
                *files.table, countries::importEntities({ kDxLog, kCodeLog }, *files.table).table);
        grids.add(SourceKey::DXSCAPE, dxscape.get());
        grids.add(SourceKey::CLUSTER, cluster.get());
    }

    QStringList calls(const QString &key, int n, const QString &band, const countries::EntityNeeds *needs)
    {
        SpotMatcher matcher(state, grids, outputs, QString(), &codes);
        matcher.setEntityNeeds(needs);
        state.AlertBand = band;
        state.AlertCall.clear();
        state.AlertQth.clear();
        state.AlertCode = kNeededCode;
        state.AlertCodeLen = 3;
        state.AlertText.clear();
        matcher.MatchSpots(key, n);
        QStringList found;
        for (const QString &line : state.AlertText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            found << line.section(u' ', 1, 1, QString::SectionSkipEmpty);
        return found;
    }
};

TEST_F(NeededEntityTest, OverseasStationsMatchByTheirEntityOnTheBand)
{
    ASSERT_TRUE(entities) << "hamradio-files is not installed";
    EXPECT_EQ(calls(SourceKey::DXSCAPE, 5, u""_qs, entities.get()), QStringList { u"DL2AAA"_qs });
    EXPECT_EQ(calls(SourceKey::DXSCAPE, 5, u"7."_qs, entities.get()), QStringList());
    // The live cluster: the Japanese station by its area code, the overseas ones by entity.
    EXPECT_EQ(
        calls(SourceKey::CLUSTER, 4, u""_qs, entities.get()), QStringList({ u"JA1BBB"_qs, u"XX9ABC"_qs }));
}

TEST_F(NeededEntityTest, WithTheLookupOffNewMeansWhatItMeantBefore)
{
    // Not for the DX pages at all; on the cluster only area codes.
    EXPECT_TRUE(calls(SourceKey::DXSCAPE, 5, u""_qs, nullptr).isEmpty());
    EXPECT_EQ(calls(SourceKey::CLUSTER, 4, u""_qs, nullptr), QStringList { u"JA1BBB"_qs });
    // The "DX" records keep working beside it.
    SpotMatcher matcher(state, grids, outputs, QString(), &codes);
    matcher.setEntityNeeds(entities.get());
    state.AlertBand.clear();
    state.AlertCall = u"K5"_qs;
    state.AlertQth.clear();
    state.AlertCode = u"DX"_qs;
    state.AlertCodeLen = 2;
    state.AlertText.clear();
    matcher.MatchSpots(SourceKey::DXSCAPE, 5);
    EXPECT_TRUE(state.AlertText.contains(u"K5XYZ"));
}

} // namespace
