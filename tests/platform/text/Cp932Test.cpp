#include "platform/text/Cp932.h"
#include "tests/platform/text/TextTables.h"

#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <set>

using namespace qolt;

namespace {

// Every character a CP932 byte or valid pair decodes to.
std::set<char16_t> cp932Characters()
{
    std::set<char16_t> chars;
    for (int b = 0; b < 256; ++b) {
        if (!isCp932LeadByte(b))
            chars.insert(fromCp932(QByteArray(1, char(b))).at(0).unicode());
        for (int t = 0; isCp932LeadByte(b) && t < 256; ++t) {
            const QString c = fromCp932(cp932Bytes(b, t));
            if (isCp932TrailByte(t) && c.size() == 1)
                chars.insert(c.at(0).unicode());
        }
    }
    chars.insert(0x30FB); // 0x8145, also the character of bytes that are not CP932
    return chars;
}

} // namespace

TEST(Cp932Test, RoundTripsTheCharactersTheSitesUse)
{
    struct Case {
        const char16_t *text;
        QByteArray bytes;
    } cases[] = {
        { u"JA1ABC", "JA1ABC" },
        { u"東京都", "\x93\x8c\x8b\x9e\x93\x73" },
        { u"あ", "\x82\xa0" },
        { u"ｶﾞ", "\xb6\xde" },
        { u"＆＝％", "\x81\x95\x81\x81\x81\x93" },
        { u"～", "\x81\x60" }, // the Windows table: U+FF5E, not U+301C
        { u"\\", "\x5c" }, // a backslash stays a backslash
        { u"①", "\x87\x40" }, // NEC extension
        { u"↓", "\x81\xab" },
        { u"□", "\x81\xa0" },
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toCp932(text), c.bytes) << text.toStdString();
        EXPECT_EQ(fromCp932(c.bytes), text) << text.toStdString();
        EXPECT_EQ(cp932Length(text), c.bytes.size());
    }
}

TEST(Cp932Test, DecodesSingleBytesAndTheWatchedRowsAsWindows)
{
    const QList<TextRow> rows = readTextTable("cp932-decode.txt");
    ASSERT_FALSE(rows.isEmpty());
    QByteArray allSingles;
    QString allSinglesText;
    for (const TextRow &row : rows) {
        EXPECT_EQ(unitsOf(fromCp932(row.keyBytes())), unitsOf(row.text())) << "line " << row.line;
        if (row.key.size() == 2 && !isCp932LeadByte(row.keyBytes().at(0))) {
            allSingles += row.keyBytes();
            allSinglesText += row.text();
        }
    }
    // In a run of text as well, and every byte that is not a lead byte comes back when written.
    EXPECT_EQ(unitsOf(fromCp932(allSingles)), unitsOf(allSinglesText));
    EXPECT_EQ(toCp932(allSinglesText).toHex(), allSingles.toHex());
}

TEST(Cp932Test, EncodesBestFitsAndDuplicateCodesAsWindows)
{
    const QList<TextRow> rows = readTextTable("cp932-encode.txt");
    ASSERT_FALSE(rows.isEmpty());
    std::set<char16_t> listed;
    for (const TextRow &row : rows) {
        ASSERT_EQ(row.values.size(), 1) << "line " << row.line;
        EXPECT_EQ(toCp932(row.keyText()).toHex().toUpper(), row.values.front().toLatin1())
            << "U+" << row.key.toStdString();
        listed.insert(row.keyText().at(0).unicode());
    }

    // Every other character CP932 holds is written with its own code; the rest become "?", or
    // nothing when they are invisible formatting characters.
    const std::set<char16_t> held = cp932Characters();
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (listed.count(char16_t(c)) || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        const QString text { QChar(char16_t(c)) };
        const QByteArray bytes = toCp932(text);
        if (held.count(char16_t(c)))
            EXPECT_EQ(unitsOf(fromCp932(bytes)), unitsOf(text)) << std::hex << "U+" << unsigned(c);
        else if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            EXPECT_EQ(bytes, QByteArray()) << std::hex << "U+" << unsigned(c);
        else
            EXPECT_EQ(bytes, QByteArray("?")) << std::hex << "U+" << unsigned(c);
    }
}

TEST(Cp932Test, TextOutsideCp932IsWrittenAsWindowsWritesIt)
{
    struct Case {
        const char16_t *text;
        QByteArray bytes;
    } cases[] = {
        { u"Réunion ¥100", "Reunion \\100" },
        { u"«Ça» ゔ",
            "\x81\xe1"
            "Ca\x81\xe2 \x83\x94" },
        { u"a😀b", "a?b" }, // one "?" for a character outside the 16-bit range
        { u"a\xD800"
          "b",
            "a?b" }, // an unpaired surrogate
        { u"J\u200bA\u200e1\ufeffA\ufe0fB\U000E0100C\u2060", "JA1ABC" }, // invisible: dropped
        { u"a\u00adb", "a-b" }, // the soft hyphen has a best fit
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(toCp932(text).toHex(), c.bytes.toHex()) << text.toStdString();
        EXPECT_EQ(cp932Length(text), c.bytes.size());
    }
}

TEST(Cp932Test, InvalidInputNeverFails)
{
    EXPECT_EQ(fromCp932(QByteArray("a\x81")), u"a・");
    EXPECT_EQ(fromCp932(QByteArray("\x81 <")), u"・ <"); // a lead byte cannot swallow a non-trail
    EXPECT_EQ(fromCp932(QByteArray("\x81\x7f")), u"・\x7f");
    EXPECT_EQ(fromCp932(QByteArray("\x85\x40x")), u"・x"); // an unassigned pair is one character
    EXPECT_TRUE(fromCp932(QByteArray()).isEmpty());
    EXPECT_TRUE(toCp932(QString()).isEmpty());
}

TEST(Cp932Test, CutNeverSplitsATwoByteCharacter)
{
    const QByteArray kanji = toCp932(QStringLiteral("a東京"));
    EXPECT_EQ(cp932CutBytes(kanji, 5), kanji);
    EXPECT_EQ(cp932CutBytes(kanji, 4), QByteArray("a\x93\x8c"));
    EXPECT_EQ(cp932CutBytes(kanji, 2), QByteArray("a"));
    EXPECT_EQ(cp932CutBytes("\xb6\xde", 1), QByteArray("\xb6")); // half-width kana are single bytes
}
