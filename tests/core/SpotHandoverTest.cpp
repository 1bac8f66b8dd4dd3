// What a double click hands to the logger bridge, for every grid the program shows.

#include "core/SpotHandover.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

namespace qolt {
namespace {

TEST(SpotHandover, EachGridHandsOverItsColumns)
{
    // Row 1 carries its column number in every cell; row 2 has no code (and, in the board grids,
    // the code in the second remark).
    const auto grid = [](const QString &key) {
        auto g = std::make_unique<SpotGrid>();
        applyLayout(*g, layoutForSourceKey(key));
        for (int c = 0; c < g->Cols(); ++c)
            g->setTextMatrix(1, c, QStringLiteral("c%1").arg(c));
        g->setTextMatrix(2, 3, QStringLiteral("  "));
        g->setTextMatrix(2, 5, QStringLiteral("JCC#1001"));
        return g;
    };
    struct Case {
        QString key;
        int row;
        bool awardTable;
        bool modeFromGrid;
        QStringList texts; // frequency, call, code, mode, extra
    };
    const QList<Case> cases {
        { SourceKey::JCLUSTER, 1, false, true, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u"c5"_qs, u"c4"_qs } },
        // The main grid hands the mode along even to the award table; the sub-window's grid does not
        // for a row without a code.
        { SourceKey::JCLUSTER, 2, true, true, { u""_qs, u""_qs, u"  "_qs, u"JCC#1001"_qs, u""_qs } },
        { SourceKey::JCLUSTER1, 1, true, true, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u"c5"_qs, u"c4"_qs } },
        { SourceKey::JCLUSTER1, 2, true, true, { u""_qs, u""_qs, u"  "_qs, u""_qs, u""_qs } },
        { SourceKey::DXSCAPE, 1, false, false, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u""_qs, u""_qs } },
        { SourceKey::DXSCAPE2, 1, false, false, { u"c1"_qs, u"c2"_qs, u""_qs, u""_qs, u""_qs } },
        { SourceKey::CWIDO2, 1, true, false, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u""_qs, u""_qs } },
        { SourceKey::IN50M, 1, false, false, { u"c1"_qs, u"c2"_qs, u""_qs, u""_qs, u""_qs } },
        { SourceKey::IN144M, 1, false, false, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u""_qs, u""_qs } },
        { SourceKey::IN50M2, 1, true, false, { u"c1"_qs, u"c2"_qs, u""_qs, u""_qs, u""_qs } },
        { SourceKey::IN50M2, 2, true, false, { u""_qs, u""_qs, u"JCC#1001"_qs, u""_qs, u""_qs } },
        { SourceKey::IN50M2, 2, false, false, { u""_qs, u""_qs, u""_qs, u""_qs, u""_qs } },
        { SourceKey::BBB, 1, false, false, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u""_qs, u""_qs } },
        { SourceKey::CLUSTER, 1, false, false, { u"c1"_qs, u"c2"_qs, u"c3"_qs, u""_qs, u""_qs } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 row %2 %3").arg(c.key).arg(c.row).arg(c.awardTable).toStdString());
        const auto g = grid(c.key);
        const SpotHandover h = handoverOfRow(*g, c.row, c.key, c.awardTable);
        EXPECT_EQ(h.modeFromGrid, c.modeFromGrid);
        EXPECT_EQ((QStringList { h.frequency, h.call, h.code, h.mode, h.extra }), c.texts);
    }
}

TEST(SpotHandover, ASpotValueHandsOverKilohertzCodeAndItsMode)
{
    Spot spot;
    spot.frequencyHz = 7023500;
    spot.call = u"JA1ABC/1"_qs;
    spot.areaCode = u"JCC#1001"_qs;
    spot.mode = u"CW"_qs;
    SpotHandover h = handoverOfSpot(spot);
    EXPECT_TRUE(h.modeFromGrid);
    EXPECT_EQ((QStringList { h.frequency, h.call, h.code, h.mode }),
        (QStringList { u"7023.5"_qs, u"JA1ABC/1"_qs, u"JCC#1001"_qs, u"CW"_qs }));
    spot.mode.clear();
    EXPECT_FALSE(handoverOfSpot(spot).modeFromGrid);
}

} // namespace
} // namespace qolt
