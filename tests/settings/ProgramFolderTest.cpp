/*
 * Checks the order in which the program folder is chosen: a --home option wins over QOLT_HOME, and
 * QOLT_HOME wins over the executable's folder. It also checks that WithoutHomeOption drops the
 * option and its value, and that IniStore puts exactly one separator before QOLT.INI.
 */
#include "settings/ProgramFolder.h"
#include "settings/IniStore.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qolt;

TEST(ProgramFolderTest, HomeOptionThenEnvironmentThenExecutableFolder)
{
    // Cleared first so that a value set outside the test cannot hide the executable-folder case.
    qunsetenv("QOLT_HOME");
    EXPECT_EQ(ProgramFolder({ QStringLiteral("/opt/qolt/bin/qolt") }), u"/opt/qolt/bin");
    qputenv("QOLT_HOME", "/srv/station");
    EXPECT_EQ(ProgramFolder({ QStringLiteral("/opt/qolt/bin/qolt") }), u"/srv/station");
    EXPECT_EQ(ProgramFolder({ QStringLiteral("/opt/qolt/bin/qolt"), QStringLiteral("--home"),
                  QStringLiteral("/home/ja1abc/qolt") }),
        u"/home/ja1abc/qolt");
    // Cleared again so that later tests in the same process see no QOLT_HOME.
    qunsetenv("QOLT_HOME");
    EXPECT_EQ(WithoutHomeOption({ QStringLiteral("qolt"), QStringLiteral("--home"), QStringLiteral("/x"),
                  QStringLiteral("-LL") }),
        QStringList({ QStringLiteral("qolt"), QStringLiteral("-LL") }));
}

TEST(ProgramFolderTest, AFolderEndingInASeparatorGetsNoSecondOne)
{
    // The root folder already ends in a separator, so plain joining would give "//QOLT.INI".
    EXPECT_EQ(IniStore(QStringLiteral("/")).path(), u"/QOLT.INI");
    EXPECT_EQ(IniStore(QStringLiteral("/home/op/")).path(), u"/home/op/QOLT.INI");
    EXPECT_EQ(IniStore(QStringLiteral("/home/op")).path(), u"/home/op/QOLT.INI");
}
