/*
 * Tests that AppendAlertLog turns the caller's multi-line alert text into one line, writes the
 * joined form back into the caller's string, and appends it to hlt_dat.TXT behind a Japan-time
 * stamp. Expected bytes with Japanese text are compared after CP932 encoding. A folder that cannot
 * be written leaves the file uncreated but still rewrites the text. AlertLogLine gives the same
 * stamp whatever zone the moment carries.
 */
#include "alerting/alertlog/AlertLog.h"

#include "platform/text/Cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

QByteArray readLog(const QString &folder)
{
    QFile file(folder + QStringLiteral("/hlt_dat.TXT"));
    // A missing file gives a visible marker, so a failed expectation shows it rather than empty
    // bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A moment given in Japan time.
QDateTime at(int y, int mo, int d, int h, int mi)
{
    // The stamp shows minutes only, so these fixed 37 seconds never appear in the expected lines.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, 37), QTimeZone(9 * 3600));
}

} // namespace

TEST(AlertLogTest, TwoAlertLinesBecomeOneLogLineAndTheCallersTextIsJoined)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString text = QStringLiteral("13:40 JA1ABC 7.0235 CW (東京都) (100110)\r\n13:41 JA2XYZ 14.025 CW");

    AppendAlertLog(dir.path(), text, at(2006, 2, 5, 13, 45));

    // Each "\r\n" becomes " , ", and the caller's string is changed in place.
    EXPECT_EQ(text, u"13:40 JA1ABC 7.0235 CW (東京都) (100110) , 13:41 JA2XYZ 14.025 CW");
    EXPECT_EQ(readLog(dir.path()),
        toCp932(QStringLiteral("02-05-2006 13:45JST--> 13:40 JA1ABC 7.0235 CW (東京都) (100110) , "
                               "13:41 JA2XYZ 14.025 CW\r\n")));
}

TEST(AlertLogTest, LinesAreAppendedWithALeadingZeroDateAnd24HourTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath(QStringLiteral("hlt_dat.TXT")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier line\r\n");
    existing.close();

    QString first = QStringLiteral("a\r\nb\r\nc");
    QString second = QStringLiteral("d");
    // Each call appends after what is already in the file, and the date is month-day-year with
    // leading zeros.
    AppendAlertLog(dir.path(), first, at(2024, 11, 3, 23, 7));
    // Midnight plus five minutes is written as 00:05 in 24-hour form.
    AppendAlertLog(dir.path(), second, at(2025, 1, 9, 0, 5));

    EXPECT_EQ(readLog(dir.path()),
        QByteArray("earlier line\r\n"
                   "11-03-2024 23:07JST--> a , b , c\r\n"
                   "01-09-2025 00:05JST--> d\r\n"));
}

TEST(AlertLogTest, AFolderThatCannotBeWrittenDropsTheLineQuietly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString text = QStringLiteral("x\r\ny");
    AppendAlertLog(dir.filePath(QStringLiteral("no/such/folder")), text, at(2024, 1, 1, 0, 0));
    EXPECT_EQ(text, u"x , y");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/folder/hlt_dat.TXT"))));
}

TEST(AlertLogTest, TheStampIsJapanTimeWhateverTheMachinesZone)
{
    // The same moment as the machine's clock shows it in three zones, across the date line in Japan.
    const QDateTime utc(QDate(2024, 12, 31), QTime(15, 30), Qt::UTC);
    for (const QDateTime &now : { utc, utc.toTimeZone(QTimeZone("America/New_York")),
             utc.toTimeZone(QTimeZone("Europe/Berlin")), utc.toLocalTime() }) {
        // UTC 15:30 on 31 December plus nine hours is 00:30 on 1 January 2025, so every zone gives
        // the same line.
        EXPECT_EQ(AlertLogLine(QStringLiteral("x"), now), u"01-01-2025 00:30JST--> x")
            << now.toString().toStdString();
    }
}
