// The settings store when a write cannot complete: the file stays as it was and the caller hears
// of it. A full disk is made without root by a child process whose file-size limit stops every
// write past it (SIGXFSZ ignored, so the write fails with an error as on a full disk); the real
// full file system is a tiny tmpfs, mounted where the test runs as root.
#include "settings/IniStore.h"

#include "tests/support/ChildEnds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qolt;

namespace {

const QByteArray kSettings = "[WWWPOS]\r\nWWWPOSTop=1200\r\nWWWPOSLeft=300\r\n[MyCall]\r\nMyCall=JA1ABC\r\n";

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Runs one write in a child whose files cannot grow past `limit` bytes; the child's exit code is
// 0 when write answered true, 1 when it answered false.
int writeWithFileSizeLimit(const QString &path, rlim_t limit, const QString &value)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap { limit, limit };
        setrlimit(RLIMIT_FSIZE, &cap);
        IniStore store = IniStore::onFile(path);
        _exit(store.write(QStringLiteral("MyCall"), QStringLiteral("MyQTH"), value) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(IniStoreFailedWrite, AFullDiskLeavesTheFileByteForByteAndAnswersFalse)
{
    // Limits below the old size, between old and new size, and 0 (no byte can be written).
    for (const rlim_t limit : { rlim_t(0), rlim_t(20), rlim_t(kSettings.size() + 5) }) {
        SCOPED_TRACE(limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("QOLT.INI"));
        writeBytes(path, kSettings);
        EXPECT_EQ(writeWithFileSizeLimit(path, limit, QStringLiteral("Tokyo Chiyoda-ku")), 1);
        EXPECT_EQ(bytesOf(path), kSettings);
        EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("QOLT.INI") }) << "temporary left";
    }
    // The same child with room to spare writes and answers true.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QOLT.INI"));
    writeBytes(path, kSettings);
    EXPECT_EQ(writeWithFileSizeLimit(path, 4096, QStringLiteral("Tokyo")), 0);
    EXPECT_EQ(IniStore::onFile(path).read(QStringLiteral("MyCall"), QStringLiteral("MyQTH")), u"Tokyo");
    EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("QOLT.INI") });
}

TEST(IniStoreFailedWrite, ProbeOnAFullFileSystemExitsNonZeroAndKeepsTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir mountPoint;
    const QByteArray target = QFile::encodeName(mountPoint.path());
    if (mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const QString path = mountPoint.filePath(QStringLiteral("QOLT.INI"));
    writeBytes(path, kSettings);
    { // fill the file system to the last byte
        QFile filler(mountPoint.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) { }
    }
    QProcess probe;
    qolt::test::endWithTest(probe);
    probe.start(QStringLiteral(QOLT_BINARY_DIR "/tools/probe/qolt-probe"),
        { QStringLiteral("ini"), QStringLiteral("set"), path, QStringLiteral("MyCall"),
            QStringLiteral("MyQTH"), QStringLiteral("Tokyo") });
    ASSERT_TRUE(probe.waitForFinished(30000));
    const int exitCode = probe.exitCode();
    const QByteArray stderrText = probe.readAllStandardError();
    const QByteArray after = bytesOf(path);
    QStringList files = filesIn(mountPoint.path());
    files.sort();
    umount(target.constData());

    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(stderrText.contains("cannot write")) << stderrText.constData();
    EXPECT_EQ(after, kSettings);
    EXPECT_EQ(files, (QStringList { QStringLiteral("QOLT.INI"), QStringLiteral("filler") }))
        << "no temporary left";
}

TEST(IniStoreFailedWrite, StaleTemporariesAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QOLT.INI"));
    writeBytes(path, kSettings);
    for (const char *name :
        { "QOLT.INI.a1B2c3", "QOLT.INI.Zz9_x0", "QOLT.INI.bak", "QOLT.INI.1234567", "MachiList.txt" })
        writeBytes(dir.filePath(QLatin1StringView(name)), "x");
    EXPECT_EQ(IniStore::onFile(path).removeStaleTemporaries(), 2);
    EXPECT_EQ(filesIn(dir.path()),
        (QStringList { QStringLiteral("MachiList.txt"), QStringLiteral("QOLT.INI"),
            QStringLiteral("QOLT.INI.1234567"), QStringLiteral("QOLT.INI.bak") }));
    EXPECT_EQ(bytesOf(path), kSettings);
}

} // namespace
