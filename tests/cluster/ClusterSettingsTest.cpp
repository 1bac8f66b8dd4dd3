// The Cluster section: defaults, the login call taken from the operator's call, commands and
// fallback nodes; and the reconnect delays.

#include "cluster/ClusterSettings.h"
#include "cluster/ReconnectBackoff.h"
#include "settings/IniStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

IniStore storeWith(const QTemporaryDir &dir, const QByteArray &text)
{
    QFile file(dir.filePath(QStringLiteral("QOLT.INI")));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return IniStore(dir.path());
}

TEST(ClusterSettings, ReadsTheSectionWithItsDefaults)
{
    QTemporaryDir dir;
    const ClusterSettings none = ClusterSettings::read(storeWith(dir, "[MyCall]\r\nMyCall=ja1abc\r\n"));
    EXPECT_TRUE(none.allNodes().isEmpty()); // no host: the source stays off
    EXPECT_EQ(none.login, u"JA1ABC");
    EXPECT_TRUE(none.watch);
    EXPECT_FALSE(none.hideSkimmer);

    const ClusterSettings s = ClusterSettings::read(storeWith(dir,
        "[MyCall]\r\nMyCall=JA1ABC\r\n[Cluster]\r\nHost= node.example \r\nPort=23\r\nLogin=JA1ABC-2\r\n"
        "Password=pw\r\nCommands=set/skimmer; sh/dx 10 ;;\r\nNodes=b.example:7373, c.example node.example:23 "
        "bad:0\r\nWatch=0\r\nHideSkimmer=1\r\nHideDigital=True\r\n"));
    EXPECT_EQ(s.login, u"JA1ABC-2");
    EXPECT_EQ(s.password, u"pw");
    EXPECT_EQ(s.commands, (QStringList { QStringLiteral("set/skimmer"), QStringLiteral("sh/dx 10") }));
    const QList<ClusterNode> nodes = s.allNodes();
    ASSERT_EQ(nodes.size(), 3); // the repeat of the main node and the bad port are left out
    EXPECT_EQ(nodes[0], (ClusterNode { QStringLiteral("node.example"), 23 }));
    EXPECT_EQ(nodes[1], (ClusterNode { QStringLiteral("b.example"), 7373 }));
    EXPECT_EQ(nodes[2], (ClusterNode { QStringLiteral("c.example"), ClusterSettings::kDefaultPort }));
    EXPECT_FALSE(s.watch);
    EXPECT_TRUE(s.hideSkimmer);
    EXPECT_TRUE(s.hideDigital);
}

TEST(ReconnectBackoff, DoublesFromOneSecondToAMinuteWithSpread)
{
    const int expected[] = { 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000 };
    for (int failures = 1; failures <= 8; ++failures) {
        const int base = expected[failures - 1];
        EXPECT_EQ(ReconnectBackoff::delayMs(failures, 0.5), base);
        EXPECT_EQ(ReconnectBackoff::delayMs(failures, 0.0), base * 3 / 4);
        EXPECT_LE(ReconnectBackoff::delayMs(failures, 0.999), qMin(60000, base * 5 / 4));
    }
    EXPECT_LE(ReconnectBackoff::delayMs(1, 0.999), 1500); // the first retry comes quickly
    EXPECT_EQ(ReconnectBackoff::delayMs(1000, 0.5), 60000); // no overflow after a long outage
}

} // namespace
