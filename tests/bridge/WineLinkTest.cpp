// The [Wine] settings and when the relay is wanted.
#include "bridge/logger/WineLink.h"

#include "model/AppContext.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

// With no [Wine] keys, the prefix is ~/.wine, the command is "wine", and the relay is looked for
// in the program directory given as the second argument.
TEST(WineLinkTest, SettingsFallBackToTheHomePrefixAndTheWineCommand)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    WineSettings settings = ReadWineSettings(context, QStringLiteral("/opt/qolt"));
    EXPECT_EQ(settings.prefix, QDir::homePath() + QStringLiteral("/.wine"));
    EXPECT_EQ(settings.wineCommand, QStringLiteral("wine"));
    EXPECT_EQ(settings.relayPath, QStringLiteral("/opt/qolt/qolt-relay.exe"));

    // A leading "~" is expanded to the home directory and a trailing slash is dropped.
    context.ini.write(QStringLiteral("Wine"), QStringLiteral("Prefix"), QStringLiteral("~/wine/hamlog/"));
    context.ini.write(
        QStringLiteral("Wine"), QStringLiteral("Command"), QStringLiteral("/usr/lib/wine/wine64"));
    settings = ReadWineSettings(context, QStringLiteral("/opt/qolt"));
    EXPECT_EQ(settings.prefix, QDir::homePath() + QStringLiteral("/wine/hamlog"));
    EXPECT_EQ(settings.wineCommand, QStringLiteral("/usr/lib/wine/wine64"));

    // The relay path expands "~" the same way.
    context.ini.write(
        QStringLiteral("Wine"), QStringLiteral("RelayProgram"), QStringLiteral("~/lib/qolt-relay.exe"));
    EXPECT_EQ(ReadWineSettings(context, QStringLiteral("/opt/qolt")).relayPath,
        QDir::homePath() + QStringLiteral("/lib/qolt-relay.exe"));
}

TEST(WineLinkTest, TheRelayIsWantedBySettingOrByALoggerPathInThePrefix)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.ini.write(QStringLiteral("Wine"), QStringLiteral("Prefix"), QStringLiteral("/home/op/.wine"));
    // Either Relay=1 or a logger path inside the configured prefix makes the relay wanted. The
    // prefix must match a whole directory, so "/home/op/.wine2" counts as another prefix, and a
    // Windows-style path never matches.
    const struct {
        const char *relay;
        const char *path;
        bool wanted;
    } cases[] = {
        { "0", "", false },
        { "1", "", true },
        { "0", "/home/op/.wine/drive_c/HAMLOG/HAMLOGW.EXE", true },
        { "0", "/home/op/.wine2/drive_c/HAMLOG/HAMLOGW.EXE", false }, // another prefix
        { "0", "C:\\HAMLOG\\HAMLOGW.EXE", false },
    };
    for (const auto &c : cases) {
        // Each case overwrites the same key and path, so no case depends on the one before it.
        context.ini.write(QStringLiteral("Wine"), QStringLiteral("Relay"), QLatin1String(c.relay));
        context.bridge.HamlogPath = QString::fromUtf8(c.path);
        EXPECT_EQ(WineRelayWanted(context), c.wanted) << c.relay << " " << c.path;
    }
}
