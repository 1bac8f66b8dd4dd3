// A second QOLT on the same program folder ends at once, before any window; the first goes on.
#include "platform/desktop/SingleInstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QProcess *startQolt(const QString &home, QObject *parent)
{
    auto *process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QOLT_SITE_BASE"), QStringLiteral("http://127.0.0.1:9"));
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(QOLT_BINARY_DIR "/app/qolt"), { QStringLiteral("--home"), home });
    return process;
}

} // namespace

TEST(SingleInstance, SecondStartEndsAtOnceWhileTheFirstRuns)
{
    QTemporaryDir home;
    QObject owner;
    QProcess *first = startQolt(home.path(), &owner);
    ASSERT_TRUE(first->waitForStarted(10000));
    // The first instance has its window up once it has written its site keys.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(home.filePath(QStringLiteral("QOLT.INI"))); }, 30000));
    ASSERT_EQ(first->state(), QProcess::Running);

    QProcess *second = startQolt(home.path(), &owner);
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Another program folder is another QOLT.
    QTemporaryDir other;
    QProcess *third = startQolt(other.path(), &owner);
    EXPECT_FALSE(third->waitForFinished(3000));
    third->kill();
    third->waitForFinished(10000);

    first->kill();
    first->waitForFinished(10000);

    // A lock left by a process that ended is taken over.
    qolt::SingleInstance again(home.path());
    EXPECT_TRUE(again.tryLock());
    qolt::SingleInstance twice(home.path());
    EXPECT_FALSE(twice.tryLock());
}
