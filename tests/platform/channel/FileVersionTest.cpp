/*
 * Tests ReadFileVersion and ParseFileVersion. When both sample executables are defined, it reads
 * their fixed version numbers, then checks that every cut of one file gives either no version or
 * the whole right one, and that damaging any single byte never crashes. Without the samples, the
 * version test is still listed but reports itself skipped. Every build checks that a short text
 * starting with "MZ", a missing file, the running test binary, empty data and a DOS header with a
 * wild PE offset all give no version.
 */
#include "platform/channel/FileVersion.h"
#include "tests/support/MissingTool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// An unopenable file gives an empty array, so the size assertion in the damage test fails cleanly
// instead of the loops running on nothing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

#if defined(QOLT_PE_482) && defined(QOLT_PE_503)

TEST(FileVersionTest, ReadsTheFixedVersionOfWindowsExecutables)
{
    struct Case {
        const char *path;
        FileVersion version;
    };
    const Case cases[] = {
        { QOLT_PE_482, { 4, 8, 2, 0 } }, // PE32+
        { QOLT_PE_503, { 5, 0, 3, 17 } }, // PE32
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto version = ReadFileVersion(QString::fromUtf8(c.path));
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(*version, c.version);
    }
}

TEST(FileVersionTest, DamagedExecutablesNeverCrash)
{
    const QByteArray good = readAll(QStringLiteral(QOLT_PE_482));
    // The file must be larger than 512 bytes, so the cuts below reach past the headers into the
    // body of the file.
    ASSERT_GT(good.size(), 512);
    const FileVersion expected { 4, 8, 2, 0 };
    // Every cut of the file.
    for (qsizetype size = 0; size < good.size(); ++size) {
        // A prefix may hold nothing readable, but if it parses at all it must give the full
        // expected version, never a partly read one.
        const auto version = ParseFileVersion(good.left(size));
        if (version) {
            ASSERT_EQ(*version, expected) << "cut at " << size;
        }
    }
    // Every single byte of the file set to 0xFF or 0x80 (offsets and counts turned huge).
    for (qsizetype at = 0; at < good.size(); ++at) {
        for (const char value : { '\xFF', '\x80' }) {
            // This runs two parses per byte of the file, each on a fresh copy with only one byte
            // changed.
            QByteArray damaged = good;
            damaged[at] = value;
            const auto version = ParseFileVersion(damaged);
            (void)version; // a changed version number may read differently; it must not crash
        }
    }
}

#else

// The same test name appears in the #else branch, so the test still shows in the list and is
// reported as skipped rather than vanishing.
TEST(FileVersionTest, ReadsTheFixedVersionOfWindowsExecutables)
{
    QOLT_SKIP_WITHOUT_TOOL("the mingw-w64 tools (scripts/setup.sh) were not found at configure time");
}

#endif

TEST(FileVersionTest, OtherFilesHaveNoVersion)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("HAMLOGW.EXE"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ this is not a program\r\n");
    file.close();

    EXPECT_FALSE(ReadFileVersion(text).has_value());
    EXPECT_FALSE(ReadFileVersion(dir.filePath(QStringLiteral("missing.exe"))).has_value());
    // The running test binary is an ELF file, not a PE file, so it must give no version.
    EXPECT_FALSE(ReadFileVersion(QCoreApplication::applicationFilePath()).has_value()); // ELF
    EXPECT_FALSE(ParseFileVersion(QByteArray()).has_value());
    // A DOS header whose PE offset points far beyond the file.
    QByteArray header(64, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    // The PE offset field at 0x3C is read little-endian; with bytes 0x3D and 0x3E left at zero it
    // becomes 0x7F0000F0, far past the 64 bytes given.
    header[0x3C] = '\xF0';
    header[0x3F] = '\x7F';
    EXPECT_FALSE(ParseFileVersion(header).has_value());
}
