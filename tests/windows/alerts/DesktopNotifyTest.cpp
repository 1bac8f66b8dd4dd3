// Alerts as desktop notifications, shown by a real notification server: dunst on an Xvfb display
// and on a message bus of this test's own, read back with `dunstctl history`.
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "platform/channel/MessageChannel.h"
#include "platform/media/Media.h"
#include "platform/notify/DesktopNotifier.h"
#include "tests/support/MissingTool.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/alerts/DesktopNotifySwitch.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"

#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qolt;

namespace {

// dunst under Xvfb on a private bus; every process is ended by its own handle when it goes.
class NotificationServer
{
public:
    NotificationServer()
    {
        for (const char *tool : { "dbus-daemon", "Xvfb", "dunst", "dunstctl" })
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                missing = QLatin1String(tool);
                return;
            }
        for (QProcess *p : { &bus, &display, &dunst })
            test::endWithTest(*p);
        bus.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
        display.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("800x600x24") });
        if (!bus.waitForReadyRead(10000) || !display.waitForReadyRead(10000))
            return;
        address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        displayName = QStringLiteral(":") + QString::fromLocal8Bit(display.readLine()).trimmed();
        QFile config(dir.filePath(QStringLiteral("dunstrc")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        // Nothing times out while the test looks.
        config.write("[global]\nhistory_length = 20\n[urgency_normal]\ntimeout = 0\n");
        config.close();
        dunst.setProcessEnvironment(environment());
        dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        dunst.start(QStringLiteral("dunst"), { QStringLiteral("-config"), config.fileName() });
        connection = QDBusConnection::connectToBus(address, QStringLiteral("notification-test"));
        ready = connection.isConnected()
            && QTest::qWaitFor(
                [this] {
                    return connection.interface()->isServiceRegistered(
                        QStringLiteral("org.freedesktop.Notifications"));
                },
                10000);
    }
    ~NotificationServer()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("notification-test"));
        for (QProcess *p : { &dunst, &display, &bus }) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), displayName);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        return env;
    }
    QByteArray dunstctl(const QStringList &arguments) const
    {
        QProcess p;
        test::endWithTest(p);
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("dunstctl"), arguments);
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    }
    int displayed() const
    {
        return dunstctl({ QStringLiteral("count"), QStringLiteral("displayed") }).trimmed().toInt();
    }
    // What dunst showed, newest first, once every notification is closed into its history.
    QList<QJsonObject> history() const
    {
        dunstctl({ QStringLiteral("close-all") });
        QList<QJsonObject> shown;
        const QJsonArray entries = QJsonDocument::fromJson(dunstctl({ QStringLiteral("history") }))
                                       .object()
                                       .value(QStringLiteral("data"))
                                       .toArray()
                                       .at(0)
                                       .toArray();
        for (const QJsonValue &entry : entries)
            shown << entry.toObject();
        return shown;
    }
    static QString field(const QJsonObject &entry, const char *name)
    {
        return entry.value(QLatin1String(name))
            .toObject()
            .value(QStringLiteral("data"))
            .toVariant()
            .toString();
    }

    QString missing;
    bool ready = false;
    QDBusConnection connection { QString() };

private:
    QTemporaryDir dir;
    QProcess bus, display, dunst;
    QString address, displayName;
};

} // namespace

// A wait-list hit with the switch on: the pop-up as chosen, and beside it one desktop notification
// with the alert title and lines; a later hit replaces it; "Open" on it reaches the program. Text
// the server would read as markup arrives as it was. Without the key (older files) nothing is sent.
TEST(DesktopNotify, WaitListHitAppearsInTheNotificationServersHistory)
{
    NotificationServer server;
    if (!server.missing.isEmpty())
        QOLT_SKIP_WITHOUT_TOOL(qPrintable(server.missing + QStringLiteral(" is not installed")));
    ASSERT_TRUE(server.ready) << "dunst did not come up on the private bus";

    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sound.CDSound = false;
    Media media { QStringLiteral("fakesink"), QStringLiteral("/nonexistent/cdrom") };
    SoundPlayer player { media, [](const QString &) {} };
    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier(context, channel, desktop);
    WindowAlertOutputs outputs(context, player, notifier, desktop);
    DesktopNotifier desktopNotifier(
        server.connection, QStringLiteral("QOLT"), QStringLiteral("jp.qolt.QOLT"));
    outputs.setDesktopNotifier(&desktopNotifier);

    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(QStringLiteral("JCLUSTER")));
    grid.setTextMatrix(1, 0, QStringLiteral("08/05 12:34"));
    grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
    grid.setTextMatrix(1, 5, QStringLiteral("CW"));
    context.grids.add(QStringLiteral("JCLUSTER"), &grid);
    context.alert.AlertKind = QStringLiteral("Sound");
    context.alert.AlertBand = QStringLiteral("7.");
    SpotMatcher matcher(
        context.alert, context.grids, outputs, context.homeFile(QStringLiteral("MachiList.txt")));
    const auto hit = [&](const QString &call) {
        grid.setTextMatrix(1, 2, call);
        context.alert.AlertText.clear();
        matcher.MatchSpots(QStringLiteral("JCLUSTER"), 1);
    };

    hit(QStringLiteral("JA1ABC"));
    ASSERT_NE(outputs.popup(), nullptr);
    QTest::qWait(300); // a notification would be on its way by now
    EXPECT_EQ(server.displayed(), 0) << "off in a file without DesktopNotify";

    {
        DesktopNotifySwitch box(context.ini);
        EXPECT_FALSE(box.isChecked());
        box.setChecked(true);
        box.save();
    }
    EXPECT_EQ(context.ini.read(QStringLiteral("MailConfig"), QStringLiteral("DesktopNotify")), u"1");
    QSignalSpy taken(&desktopNotifier, &DesktopNotifier::shown);
    // The alert lets events run, so the server's answer may already be in when the hit returns.
    hit(QStringLiteral("JA1ABC"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.size() == 1; }, 10000));
    EXPECT_EQ(server.displayed(), 1);
    hit(QStringLiteral("JA2<b>&"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.size() == 2; }, 10000));
    EXPECT_EQ(taken[1][0], taken[0][0]) << "the same notification, replaced";

    QSignalSpy open(&desktopNotifier, &DesktopNotifier::openRequested);
    server.dunstctl({ QStringLiteral("action"), QStringLiteral("0") });
    EXPECT_TRUE(open.wait(5000));

    // The newer alert replaced the older one: one notification went into the history.
    const QList<QJsonObject> shown = server.history();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(NotificationServer::field(shown[0], "summary"), QStringLiteral("JA2<b>& 7.0235"));
    EXPECT_EQ(NotificationServer::field(shown[0], "appname"), QStringLiteral("QOLT"));
    const QString body = NotificationServer::field(shown[0], "body");
    EXPECT_TRUE(body.startsWith(QStringLiteral("12:34 JA2&lt;b&gt;&amp; 7.0235 CW"))) << qPrintable(body);
    outputs.closePopup();
}
