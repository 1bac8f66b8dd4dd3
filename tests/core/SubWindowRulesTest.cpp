// The sub-windows' rules without a display: where they open, the fetch turns, the UTC / Japan
// time toggle and what a double click hands over.
#include "core/SubWindowRules.h"

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(SubWindowRules, StoredPositionOnlyCountsWhenItIsOnTheScreen)
{
    const struct {
        std::optional<QString> stored;
        int expected;
    } cases[] = {
        { QStringLiteral("1200"), 1200 },
        { QStringLiteral("0"), 0 },
        { std::nullopt, 0 }, // never stored
        { QStringLiteral("subWWWPOS"), 0 }, // not a number
        { QStringLiteral("-300"), 0 },
        { QStringLiteral("14400"), 0 }, // the screen's edge itself is off the screen
        { QStringLiteral("14399"), 14399 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(subWindowCoordinate(c.stored, 14400), c.expected)
            << c.stored.value_or(u"(none)"_qs).toStdString();
}

TEST(SubWindowRules, TicksFetchTheSourcesInTurnAndABusyOneLosesItsTurn)
{
    SubFetchTurns turns;
    EXPECT_EQ(turns.tick(), SubGrid::Upper);
    EXPECT_EQ(turns.tick(), SubGrid::Lower);
    EXPECT_EQ(turns.tick(), SubGrid::Upper);

    turns.setBusy(SubGrid::Lower, true);
    EXPECT_EQ(turns.tick(), std::nullopt); // the running fetch is not started again
    EXPECT_EQ(turns.tick(), SubGrid::Upper); // and the turn is gone, not postponed
    turns.setBusy(SubGrid::Lower, false);
    EXPECT_EQ(turns.tick(), SubGrid::Lower);
}

TEST(SubWindowRules, TimeCellSwitchesBetweenUtcAndJapanTime)
{
    const char *const cases[][2] = {
        { "1234Z", "2134J" },
        { "2134J", "1234Z" },
        { "2034Z", "0534J" }, // past midnight; the date is not kept
        { "0534J", "2034Z" },
        { "0015Z", "0915J" },
        { "Time", "Time" }, // neither letter
        { "12Z", "12Z" }, // no time of day in the first four characters
        { "2575Z", "2575Z" },
        { " 934Z", " 934Z" },
        { "", "" },
    };
    for (const auto &[before, after] : cases)
        EXPECT_EQ(toggledTimeCell(QString::fromLatin1(before)), QString::fromLatin1(after)) << before;
}
