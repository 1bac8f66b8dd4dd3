// The worked table: worked and confirmed told apart per code and band, and per mode group when
// asked for one.

#include "awards/WorkedTable.h"

#include <gtest/gtest.h>

using namespace qolt::awards;

namespace {

TEST(WorkedTable, StatusPerBandAndModeGroup)
{
    WorkedTable table;
    const int b7 = bandForKey(QStringLiteral("7"));
    const int b14 = bandForKey(QStringLiteral("14"));
    const QString code = QStringLiteral("1001");
    table.add(code, b7, kCw, false);
    table.add(code, b7, kPhone, true);
    table.add(code, b14, kUnknownMode, false);
    table.add(QString(), b7, kCw, true); // no code: not counted
    table.add(QStringLiteral("1002"), kNoBand, kCw, true); // no band: not counted

    EXPECT_EQ(table.status(code, b7), CodeStatus::Confirmed);
    EXPECT_EQ(table.status(code, b7, kCw), CodeStatus::WorkedOnly);
    EXPECT_EQ(table.status(code, b7, kPhone), CodeStatus::Confirmed);
    EXPECT_EQ(table.status(code, b7, kData), CodeStatus::Needed);
    EXPECT_EQ(table.status(code, b14), CodeStatus::WorkedOnly);
    EXPECT_EQ(table.status(code, b14, kCw), CodeStatus::Needed); // its mode is not known
    EXPECT_EQ(table.status(QStringLiteral("1003"), b7), CodeStatus::Needed);
    EXPECT_EQ(table.status(code, kNoBand), CodeStatus::Needed);
    EXPECT_EQ(table.codes(), QStringList { code });
    EXPECT_EQ(table.workedCount(b7), 1);
    EXPECT_EQ(table.confirmedCount(b14), 0);
    EXPECT_EQ(table.confirmedCount(b7, kCw), 0);
}

} // namespace
