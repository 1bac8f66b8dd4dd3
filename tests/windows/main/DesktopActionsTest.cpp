// The program's actions as the desktop sees them: named actions of the main window and of the other
// open windows ("FORM.object"), served on the test's session bus and called as `qolt --action`
// calls them; and the tray part of the main window.
#include "platform/actions/ApplicationClient.h"
#include "platform/actions/ApplicationService.h"
#include "settings/IniStore.h"
#include "windows/main/MainTray.h"
#include "windows/main/OpenWindowActions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace qolt;

namespace {

// A main window with a menu (an item, a disabled item, a submenu, a separator) and a second
// window of its own with one item.
struct Windows {
    QMainWindow main;
    QAction *reload;
    QAction *disabled;
    QMainWindow other { &main, Qt::Window };
    QAction *otherItem;

    Windows()
    {
        main.setObjectName(QStringLiteral("frmBrowser"));
        QMenu *settings = main.menuBar()->addMenu(QStringLiteral("設定"));
        settings->setObjectName(QStringLiteral("setting"));
        settings->menuAction()->setObjectName(QStringLiteral("setting"));
        reload = main.menuBar()->addAction(QStringLiteral("reload"));
        reload->setObjectName(QStringLiteral("reload"));
        disabled = settings->addAction(QStringLiteral("send"));
        disabled->setObjectName(QStringLiteral("sendDxspot"));
        disabled->setEnabled(false);
        settings->addSeparator()->setObjectName(QStringLiteral("line1"));
        other.setObjectName(QStringLiteral("OnajimiURL"));
        otherItem = other.menuBar()->addAction(QStringLiteral("30"));
        otherItem->setObjectName(QStringLiteral("s30"));
        main.show();
    }
};

} // namespace

TEST(DesktopActions, OpenWindowsOfferTheirNamedActions)
{
    Windows w;
    OpenWindowActions actions(w.main);
    // The other window's items exist while it is open; submenus and separators are no actions.
    const auto sortedNames = [&actions] {
        QStringList names = actions.actionNames();
        names.sort();
        return names;
    };
    EXPECT_EQ(sortedNames(), (QStringList { QStringLiteral("reload"), QStringLiteral("sendDxspot") }));
    w.other.show();
    EXPECT_EQ(sortedNames(),
        (QStringList {
            QStringLiteral("OnajimiURL.s30"), QStringLiteral("reload"), QStringLiteral("sendDxspot") }));

    QSignalSpy reloaded(w.reload, &QAction::triggered);
    QSignalSpy otherTriggered(w.otherItem, &QAction::triggered);
    using Outcome = ApplicationActions::Outcome;
    EXPECT_EQ(actions.start(QStringLiteral("reload")), Outcome::Started);
    EXPECT_EQ(reloaded.size(), 0) << "runs after the caller's answer";
    EXPECT_TRUE(reloaded.wait(2000));
    EXPECT_EQ(actions.start(QStringLiteral("OnajimiURL.s30")), Outcome::Started);
    EXPECT_TRUE(otherTriggered.wait(2000));
    EXPECT_EQ(actions.start(QStringLiteral("sendDxspot")), Outcome::Disabled);
    EXPECT_EQ(actions.start(QStringLiteral("s30")), Outcome::Unknown); // only under its window's name
    EXPECT_EQ(actions.start(QStringLiteral("setting")), Outcome::Unknown);
    w.other.close();
    EXPECT_EQ(actions.start(QStringLiteral("OnajimiURL.s30")), Outcome::Unknown);

    // Activation brings a minimized or hidden window back.
    w.main.showMinimized();
    actions.activate();
    EXPECT_FALSE(w.main.isMinimized());
    w.main.hide();
    actions.activate();
    EXPECT_TRUE(w.main.isVisible());
}

// Over the bus, as `qolt --action` calls it: the answers and errors a caller sees, one program per folder.
TEST(DesktopActions, ServedOnTheSessionBusPerProgramFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "the tests run inside dbus-run-session";
    QTemporaryDir folder;
    Windows w;
    OpenWindowActions actions(w.main);

    EXPECT_NE(
        startRunningAction(bus, folder.path(), QStringLiteral("reload")).error.indexOf(u"no QOLT is running"),
        -1);

    ApplicationService service(actions);
    QString why;
    ASSERT_TRUE(service.publish(bus, folder.path(), &why)) << qPrintable(why);
    ApplicationService again(actions);
    EXPECT_FALSE(again.publish(bus, folder.path(), &why)) << "one program per folder";

    // The service answers through this thread's event loop, so a blocking caller runs on a
    // thread and connection of its own, as another process would.
    const auto callFromOutside = [&](auto &&call) {
        ApplicationAnswer answer;
        QThread *thread = QThread::create([&] {
            QDBusConnection other
                = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("outside"));
            answer = call(other);
            QDBusConnection::disconnectFromBus(QStringLiteral("outside"));
        });
        thread->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return thread->isFinished(); }, 10000));
        delete thread;
        return answer;
    };

    QSignalSpy reloaded(w.reload, &QAction::triggered);
    EXPECT_TRUE(callFromOutside([&](const QDBusConnection &c) {
        return startRunningAction(c, folder.path(), QStringLiteral("reload"));
    }).ok);
    EXPECT_TRUE(reloaded.size() == 1 || reloaded.wait(2000));

    const ApplicationAnswer unknown = callFromOutside([&](const QDBusConnection &c) {
        return startRunningAction(c, folder.path(), QStringLiteral("noSuch"));
    });
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error, QStringLiteral("unknown action \"noSuch\""));
    const ApplicationAnswer disabled = callFromOutside([&](const QDBusConnection &c) {
        return startRunningAction(c, folder.path(), QStringLiteral("sendDxspot"));
    });
    EXPECT_FALSE(disabled.ok);
    EXPECT_TRUE(disabled.error.contains(u"\"sendDxspot\" is disabled")) << qPrintable(disabled.error);

    QStringList names;
    EXPECT_TRUE(callFromOutside([&](const QDBusConnection &c) {
        return listRunningActions(c, folder.path(), &names);
    }).ok);
    EXPECT_EQ(names, actions.actionNames());

    w.main.showMinimized();
    EXPECT_TRUE(
        callFromOutside([&](const QDBusConnection &c) { return activateRunning(c, folder.path()); }).ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.main.isMinimized(); }, 2000));
}

// The tray: off until its switch is on (and stored); "最小化で待機" then hides the window into the
// tray; alerts while the window is not active are counted; a click on the icon brings it back.
TEST(DesktopActions, TrayCountsUnreadAlertsAndTakesTheMinimizedWindow)
{
    QTemporaryDir folder;
    IniStore ini(folder.path());
    QMainWindow window;
    QAction toTray(QStringLiteral("トレイに待機"), &window);
    QAction minimize(QStringLiteral("最小化で待機"), &window);
    QObject::connect(&minimize, &QAction::triggered, &window, &QWidget::showMinimized);
    window.show();
    MainTray tray(ini, window, toTray, minimize, true);

    EXPECT_FALSE(tray.icon().isVisible());
    minimize.trigger();
    EXPECT_TRUE(window.isVisible()) << "without the switch, minimized as always";
    window.showNormal();

    toTray.trigger();
    EXPECT_EQ(ini.read(QStringLiteral("Tray"), QStringLiteral("MinimizeToTray")), u"1");
    minimize.trigger();
    EXPECT_FALSE(window.isVisible());

    tray.alerted();
    tray.alerted();
    EXPECT_EQ(tray.unread(), 2);
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("QOLT - 未読の通知 2件"));

    emit tray.icon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(tray.unread(), 0);
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("QOLT"));

    // A program folder with the switch on starts with it on; without a tray the window is never hidden.
    QMainWindow second;
    QAction secondSwitch, secondMinimize;
    second.show();
    MainTray noTray(ini, second, secondSwitch, secondMinimize, false);
    EXPECT_TRUE(secondSwitch.isChecked());
    secondMinimize.trigger();
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(noTray.icon().isVisible());
}
