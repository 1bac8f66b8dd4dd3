/*
 * Reads the [Wine] settings with their defaults, decides whether windows inside Wine must be
 * reached through the relay, and builds the report text for the connection check. WineRelayWanted
 * calls ReadWineSettings only to get the cleaned prefix. WineConnectionReport uses the relay
 * through the channel and reads the version from the logger's program file.
 */
#include "bridge/logger/WineLink.h"

#include "model/AppContext.h"
#include "model/OutsideServices.h"
#include "platform/channel/FileVersion.h"
#include "platform/channel/MessageChannel.h"
#include "settings/IniSections.h"

#include <QDir>

namespace qolt {

namespace {

const QString Section = IniSection::Wine;

// Only a bare "~" or a leading "~/" is expanded; "~name" and a "~" in the middle stay as written.
QString expandHome(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

WineSettings ReadWineSettings(const AppContext &context, const QString &relayFolder)
{
    WineSettings settings;
    settings.wineCommand
        = context.ini.read(Section, QStringLiteral("Command"), QStringLiteral("wine")).trimmed();
    // An empty Command= value also falls back to "wine", not just a missing key.
    if (settings.wineCommand.isEmpty())
        settings.wineCommand = QStringLiteral("wine");
    QString prefix = context.ini.read(Section, QStringLiteral("Prefix"), QStringLiteral("~/.wine")).trimmed();
    // cleanPath drops any trailing slash, e.g. "~/.wine/" becomes "<home>/.wine". WineRelayWanted
    // relies on this when it appends its own "/".
    settings.prefix = QDir::cleanPath(expandHome(prefix.isEmpty() ? QStringLiteral("~/.wine") : prefix));
    // The relay is looked for beside the program unless the settings name its file.
    const QString relay = context.ini.read(Section, QStringLiteral("RelayProgram"), QString()).trimmed();
    settings.relayPath = relay.isEmpty() ? QDir(relayFolder).filePath(QStringLiteral("qolt-relay.exe"))
                                         : QDir::cleanPath(expandHome(relay));
    return settings;
}

bool WineRelayWanted(const AppContext &context)
{
    // Only exactly "1", after trimming, switches the relay on by setting.
    if (context.ini.read(Section, QStringLiteral("Relay"), QStringLiteral("0")).trimmed()
        == QLatin1String("1"))
        return true;
    const QString path = context.bridge.HamlogPath;
    // A path that does not start with '/' (a Windows-style "C:\..." path, for one) never asks for
    // the relay.
    if (!path.startsWith(u'/'))
        return false;
    // No relay folder is passed, because only the prefix is used here.
    const QString prefix = ReadWineSettings(context, QString()).prefix;
    // The added '/' keeps "<home>/.wine2/x" from matching the prefix "<home>/.wine".
    return QDir::cleanPath(path).startsWith(prefix + u'/');
}

QString WineConnectionReport(MessageChannel &channel)
{
    // A null relay means the channel is not going through Wine.
    if (!channel.wineRelay())
        return QStringLiteral("Wine is not in use: set Relay=1 in the [Wine] section");
    const WindowHandle logger = channel.FindWindowInWine(OutsideProgram::HamlogClass, QString());
    // A zero handle means no window was found. The relay's failure text tells an unreachable Wine
    // apart from a logger that is simply not running.
    if (logger == 0) {
        const QString failure = channel.wineRelay()->failure();
        return failure.isEmpty() ? QStringLiteral("TThwin not found in Wine")
                                 : QStringLiteral("Wine cannot be reached: ") + failure;
    }
    const QString path = channel.OwnerProgramPath(logger);
    // With no owner path, the file read is skipped and the version is reported as unknown.
    const std::optional<FileVersion> version = path.isEmpty() ? std::nullopt : ReadFileVersion(path);
    if (!version)
        return QStringLiteral("TThwin found, version unknown");
    return QStringLiteral("TThwin found, version %1.%2.%3")
        .arg(version->major)
        .arg(version->minor)
        .arg(version->build);
}

} // namespace qolt
