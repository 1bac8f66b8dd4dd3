// A second QOLT on the same program folder ends at once, before any window; the first goes on.
#include "platform/desktop/SingleInstance.h"

#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Starts the real qolt binary on the given program folder. Its lifetime is tied to the test
// through endWithTest, and the QProcess is owned by parent, so it is deleted along with parent.
// keepStderr keeps standard error apart so the test can read it; otherwise it goes to the test's
// own standard error.
QProcess *startQolt(const QString &home, QObject *parent, bool keepStderr = false)
{
    auto *process = new QProcess(parent);
    qolt::test::endWithTest(*process);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The site base points at the loopback address, so requests the program makes to its sites
    // stay on this machine.
    env.insert(QStringLiteral("QOLT_SITE_BASE"), QStringLiteral("http://127.0.0.1:9"));
    // The flag is only set when the caller has not given one, so flags already in the environment
    // win.
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(keepStderr ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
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
    // The first must still be running when the second starts. Otherwise the second would find no
    // holder and take the lock itself.
    ASSERT_EQ(first->state(), QProcess::Running);

    QProcess *second = startQolt(home.path(), &owner, true);
    // The second must end by itself within 15 s. A refused start is a normal exit with code 0, not
    // a crash or an error code.
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().contains("already running")) << "a refused start says why";
    EXPECT_EQ(first->state(), QProcess::Running);

    // Another program folder is another QOLT.
    QTemporaryDir other;
    // A different folder has its own lock, so the third keeps running. Not having finished after 3
    // s is the evidence; it is then killed and reaped.
    QProcess *third = startQolt(other.path(), &owner);
    EXPECT_FALSE(third->waitForFinished(3000));
    third->kill();
    third->waitForFinished(10000);

    // After the kill, the lock file in home is left behind with no live process holding it.
    first->kill();
    first->waitForFinished(10000);

    // A lock left by a process that ended is taken over.
    qolt::SingleInstance again(home.path());
    // The first object takes over the stale lock. A second object on the same folder, in this same
    // process, is then refused, so the lock holds even within one process.
    EXPECT_TRUE(again.tryLock());
    qolt::SingleInstance twice(home.path());
    EXPECT_FALSE(twice.tryLock());
}

TEST(SingleInstance, AnEmptyOrGarbledLockWithoutALiveOwnerIsStale)
{
    QTemporaryDir home;
    // lockPathFor gives the path of the lock file for a program folder, so the test can write that
    // file directly.
    const QString lockPath = qolt::SingleInstance::lockPathFor(home.path());
    const auto leaveLock = [&](const QByteArray &bytes) {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(bytes);
        // The file is dated a minute back, so it does not look as if it was just written.
        lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    };
    // Both an empty lock and bytes that make no sense as a lock must be taken when no process
    // holds them.
    for (const QByteArray &bytes : { QByteArray(), QByteArray("\x01garbage\n\xff") }) {
        SCOPED_TRACE(bytes.toHex().constData());
        leaveLock(bytes);
        qolt::SingleInstance instance(home.path());
        EXPECT_TRUE(instance.tryLock());
    }

    // A garbled lock that a running process holds is not taken.
    leaveLock("garbled");
    // The test takes an exclusive flock itself, as a live owner would. LOCK_NB makes it fail at
    // once instead of hanging if the file is already locked.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    qolt::SingleInstance blocked(home.path());
    // The garbled content does not matter here: the flock alone makes the lock held.
    EXPECT_FALSE(blocked.tryLock());
    ::close(fd);
    // Closing the descriptor releases the flock, and the same object then succeeds on its second
    // try.
    EXPECT_TRUE(blocked.tryLock());
    QFile::remove(lockPath);
}
