// A rig test that aborts while its rigctld runs leaves no rigctld behind, and its output pipe
// closes with it: ctest reads a test's output until the pipe closes, and a left-over rigctld that
// held it made each such test last to its time limit.
#include "RigctldProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

using namespace qolt::test;

namespace {

constexpr char kAbortVariable[] = "QOLT_ABORT_HOLDING_RIGCTLD";

// Gone, or a zombie waiting for whoever took it over.
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

TEST(RigctldEnds, AbortedTestLeavesNoRigctldAndClosesItsOutput)
{
    if (qEnvironmentVariableIsSet(kAbortVariable)) {
        // The aborting test, run below as a process of its own.
        const rlimit noCore {};
        setrlimit(RLIMIT_CORE, &noCore);
        RigctldProcess rigctld;
        std::printf("rigctld %lld\n", static_cast<long long>(rigctld.isListening() ? rigctld.pid() : 0));
        std::fflush(stdout);
        std::abort();
    }
    QProcess aborting; // its output is a pipe read here, as ctest reads a test's output
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kAbortVariable), QStringLiteral("1"));
    aborting.setProcessEnvironment(env);
    aborting.setProcessChannelMode(QProcess::MergedChannels);
    aborting.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=RigctldEnds.AbortedTestLeavesNoRigctldAndClosesItsOutput") });
    ASSERT_TRUE(aborting.waitForFinished(30000));
    EXPECT_EQ(aborting.exitStatus(), QProcess::CrashExit);
    const QByteArray output = aborting.readAll();
    const qsizetype at = output.indexOf("rigctld ");
    ASSERT_GE(at, 0) << output.constData();
    const qint64 pid = output.mid(at + 8).split('\n').value(0).toLongLong();
    ASSERT_GT(pid, 0) << "rigctld did not come up";
    const bool gone = QTest::qWaitFor([pid] { return processGone(pid); }, 3000);
    if (!gone)
        ::kill(pid_t(pid), SIGKILL); // the one this test started, through the aborted one
    EXPECT_TRUE(gone) << "rigctld " << pid << " outlived the aborted test";
}

} // namespace
