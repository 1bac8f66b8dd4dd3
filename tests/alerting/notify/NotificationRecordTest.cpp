/*
 * Checks NotificationRecord::build against a table of texts and titles. Each case gives sentText,
 * the text, separator and title as they fit the field. From it the test derives the expected
 * record: the length, the CP932 field padded with blanks to 256 characters, and the zero bytes
 * after it. Case names become both the test names and the printed parameter.
 */
#include "alerting/notify/NotificationRecord.h"

#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace qolt;

namespace {

// One row of the table; sentText alone fixes the expected length and field, so no other input is
// needed to check a case.
struct RecordCase {
    const char *name;
    QString text;
    QString title;
    QString sentText; // the notification text as it fits the field, before padding
};

// Prints only the name, so a failing case is reported by name rather than as raw bytes.
void PrintTo(const RecordCase &c, std::ostream *out)
{
    *out << c.name;
}

class NotificationRecordTest : public testing::TestWithParam<RecordCase>
{
};

} // namespace

TEST_P(NotificationRecordTest, FieldIs256CharactersInCp932AndNeverShorterThanCbData)
{
    const RecordCase &c = GetParam();
    const NotificationRecord record = NotificationRecord::build(c.text, c.title);

    EXPECT_EQ(record.dwData, 0u);
    // cbData counts two bytes per UTF-16 unit of sentText, not CP932 bytes: 256 'A' give 512 while
    // the field holds only 256.
    EXPECT_EQ(record.cbData, quint32(c.sentText.size() * 2));
    const QByteArray field = toCp932(c.sentText.leftJustified(256, u' '));
    // At least one zero byte must follow the padded field.
    ASSERT_GE(record.bytes.size(), field.size() + 1);
    EXPECT_EQ(record.bytes.left(field.size()), field);
    EXPECT_GE(record.bytes.size(), qsizetype(record.cbData)) << "the receiver reads cbData bytes";
    // Every byte after the field is zero, so a receiver that reads cbData bytes past the field
    // sees only zeros.
    EXPECT_EQ(record.bytes.mid(field.size()), QByteArray(record.bytes.size() - field.size(), '\0'));
}

INSTANTIATE_TEST_SUITE_P(Texts, NotificationRecordTest,
    testing::Values(
        RecordCase { "TwoLines", QStringLiteral("13:40 JA1ABC 7.0235 CW\r\n13:41 JA2XYZ 14.025 CW"),
            QStringLiteral("JA2XYZ 14.025"),
            QStringLiteral(
                "13:40 JA1ABC 7.0235 CW\r\n13:41 JA2XYZ 14.025 CW\\MAILTITLE\\QRV!>JA2XYZ 14.025") },
        // 300 one-byte characters: cut after 256, the subject is lost; cbData 512 > 257 bytes.
        RecordCase {
            "LongerThanTheField", QString(300, u'A'), QStringLiteral("JA1ABC 7.0235"), QString(256, u'A') },
        // Kanji take two bytes in CP932: 120 of them and the subject fill 2 * 120 + 42 bytes.
        RecordCase { "Kanji", QString(120, u'東'), QStringLiteral("JA1ABC 7.0235"),
            QString(120, u'東') + QStringLiteral("\\MAILTITLE\\QRV!>JA1ABC 7.0235") },
        // Blanks that end the text itself count as padding.
        RecordCase { "TrailingBlank", QStringLiteral("12:00 W1AW 14.0250 CW "), QStringLiteral("W1AW "),
            QStringLiteral("12:00 W1AW 14.0250 CW \\MAILTITLE\\QRV!>W1AW") },
        RecordCase { "Empty", QString(), QString(), QStringLiteral("\\MAILTITLE\\QRV!>") }),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });
