// The channel tests run their windows and stand-ins on a bus of their own: a dbus-daemon started
// for this test process, so tests that run side by side never find each other's windows. Without
// dbus-daemon they fall back to the session bus they were given.
#include "tests/support/ChildEnds.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class PrivateBus
{
public:
    PrivateBus()
    {
        qolt::test::endWithTest(m_daemon);
        m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
        if (!m_daemon.waitForStarted(5000))
            return;
        QByteArray address;
        while (!address.contains('\n') && m_daemon.waitForReadyRead(5000))
            address += m_daemon.readAllStandardOutput();
        if (address.contains('\n'))
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.left(address.indexOf('\n')));
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

private:
    QProcess m_daemon;
};

} // namespace

int main(int argc, char *argv[])
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    PrivateBus bus; // before the first use of the session bus
    return RUN_ALL_TESTS();
}
