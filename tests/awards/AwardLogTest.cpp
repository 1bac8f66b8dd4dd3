// The log as the running program keeps it: the file list in QOLT.INI, the import on its worker
// thread, and a changed file read again without a restart.

#include "awards/AwardLog.h"
#include "awards/AwardLogSettings.h"
#include "settings/IniStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::awards;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray adifQso(const char *call, const char *band, const char *code)
{
    return QByteArray("<CALL:") + QByteArray::number(qstrlen(call)) + '>' + call
        + "<BAND:" + QByteArray::number(qstrlen(band)) + '>' + band
        + "<CNTY:" + QByteArray::number(qstrlen(code)) + '>' + code + "<EOR>\n";
}

TEST(AwardLogSettings, LongListsAndJapanesePathsSurviveTheValueLimit)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths.append(QStringLiteral("/home/operator/ログ/交信記録 %1/hamlog-export.csv").arg(i));
    writeLogFiles(ini, paths);
    EXPECT_EQ(readLogFiles(ini), paths);
    // Every stored value fits the store's limit, so none comes back cut.
    EXPECT_FALSE(ini.read(kAwardLogSection, QStringLiteral("Files2")).isEmpty());

    // A shorter list leaves no paths of the longer one behind.
    writeLogFiles(ini, { QStringLiteral("/a.adi"), QStringLiteral("/b.csv") });
    EXPECT_EQ(readLogFiles(ini), QStringList({ QStringLiteral("/a.adi"), QStringLiteral("/b.csv") }));
    writeLogFiles(ini, {});
    EXPECT_TRUE(readLogFiles(ini).isEmpty());

    // Nothing stored: no log.
    IniStore fresh(dir.path() + QStringLiteral("/none"));
    EXPECT_TRUE(readLogFiles(fresh).isEmpty());
    EXPECT_FALSE(readByMode(fresh));
}

TEST(AwardLog, ImportsInTheBackgroundAndRereadsAChangedFile)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    writeFile(log, adifQso("JA1ABC", "40m", "1001"));
    writeLogFiles(ini, { log });

    AwardLog award(ini);
    award.setSettleTime(50);
    QSignalSpy imported(&award, &AwardLog::imported);
    QSignalSpy progress(&award, &AwardLog::progress);
    EXPECT_FALSE(award.spotStatus(QStringLiteral("JCC#1002"), 7.01).has_value()); // nothing loaded yet
    award.load();
    EXPECT_TRUE(award.importing());
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_FALSE(award.importing());
    EXPECT_TRUE(award.loaded());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1001"), 7.01), CodeStatus::WorkedOnly);
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1002"), 7.01), CodeStatus::Needed);
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1001"), 14.01), CodeStatus::Needed);
    EXPECT_FALSE(award.spotStatus(QStringLiteral("DX"), 7.01).has_value());
    EXPECT_FALSE(award.spotStatus(QStringLiteral("1001"), 8.5).has_value());

    // The operator works 1002 on 7 MHz: the log file changes, the marks follow.
    writeFile(log, adifQso("JA1ABC", "40m", "1001") + adifQso("JA1XYZ", "40m", "1002"));
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1002"), 7.01), CodeStatus::WorkedOnly);

    // Saved by writing a new file and renaming it over the old one: still watched.
    const QString temp = dir.filePath(QStringLiteral("log.tmp"));
    writeFile(temp, adifQso("JA1XYZ", "40m", "1002"));
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_TRUE(QFile::rename(temp, log));
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1001"), 7.01), CodeStatus::Needed);
    writeFile(log, adifQso("JA1ABC", "40m", "1001"));
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_EQ(award.spotStatus(QStringLiteral("JCC#1001"), 7.01), CodeStatus::WorkedOnly);
}

TEST(AwardLog, AllFilesMissingMeansNoLog)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    AwardLog award(ini);
    QSignalSpy imported(&award, &AwardLog::imported);
    award.setFiles({ dir.filePath(QStringLiteral("gone.adi")) });
    EXPECT_EQ(readLogFiles(ini), QStringList { dir.filePath(QStringLiteral("gone.adi")) });
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_FALSE(award.loaded());
    EXPECT_FALSE(award.spotStatus(QStringLiteral("1001"), 7.01).has_value());
}

TEST(AwardLog, ClosingDuringAnImportWaitsForIt)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    QByteArray big;
    for (int i = 0; i < 50000; ++i)
        big += adifQso("JA1ABC", "40m", "1001");
    const QString log = dir.filePath(QStringLiteral("big.adi"));
    writeFile(log, big);
    auto award = std::make_unique<AwardLog>(ini);
    award->setFiles({ log });
    award.reset(); // cancels and joins; no crash, no late signal
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
