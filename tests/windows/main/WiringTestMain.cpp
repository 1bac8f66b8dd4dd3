// Widget tests that talk to stand-in programs: a QApplication offscreen, and a dbus-daemon of this
// test process's own, so the window and the stand-ins never meet those of other tests.
#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    if (qEnvironmentVariableIsEmpty("QOLT_AUDIO_SINK"))
        qputenv("QOLT_AUDIO_SINK", "fakesink");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    QProcess bus;
    qolt::test::endWithTest(bus);
    bus.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    if (bus.waitForStarted(5000)) {
        QByteArray address;
        while (!address.contains('\n') && bus.waitForReadyRead(5000))
            address += bus.readAllStandardOutput();
        if (address.contains('\n'))
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.left(address.indexOf('\n')));
    }
    const int result = RUN_ALL_TESTS();
    bus.kill();
    bus.waitForFinished(5000);
    return result;
}
