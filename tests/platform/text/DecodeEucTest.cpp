#include "platform/text/DecodeEuc.h"
#include "tests/platform/text/TextTables.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(DecodeEucTest, ReadsKanaKanjiAndJisX0212)
{
    struct Case {
        QByteArray euc;
        const char16_t *text;
    } cases[] = {
        { "\xa4\xa2", u"あ" }, // bytes 164, 162: Shift-JIS 130, 160
        { "\xc5\xec\xb5\xfe\xc5\xd4", u"東京都" }, { "<B>JA1ABC</B>\r\n", u"<B>JA1ABC</B>\r\n" },
        { "\x8e\xb1\x8e\xde", u"ｱﾞ" },
        { "\x8e\xb1\x8e\xdd\xc3\xbc", u"ｱﾝ端" }, // the kana must not pair with the kanji after them
        { "\x8f\xb0\xa1", u"丂" }, { "\x8f\xb0\xa1\xb0\xa1", u"丂亜" },
        { "\x8f\xf3\xa1", u"・" }, // beyond JIS X 0212
        { "\xa1\xc1\xa1\xc2\xa1\xdd\xa1\xf1\xa1\xf2\xa2\xcc", u"～∥－￠￡￢" },
        { "\xad\xa1\xf9\xa1", u"①纊" }, // NEC row and NEC-selected IBM row
    };
    for (const Case &c : cases)
        EXPECT_EQ(unitsOf(DecodeEuc(c.euc)), unitsOf(QString::fromUtf16(c.text)))
            << c.euc.toHex().toStdString();
}

TEST(DecodeEucTest, DropsCutSequencesAndReadsTheNextByteAnew)
{
    struct Case {
        QByteArray euc;
        const char16_t *text;
    } cases[] = {
        { "A\xa4"
          "B",
            u"AB" }, // the lone lead byte is dropped when B arrives
        { "\xa4", u"" }, // a lead byte at the very end
        { "\x8e"
          "A\x8e",
            u"A" },
        { "\x8e\xe0\xa4", u"爐" }, // 0xE0 is no kana: it starts a pair instead
        { "\x8f\xb0"
          "A\x8f",
            u"A" },
        { "\xa4\x8e\xb1", u"ｱ" },
        { "\xff"
          "a\x80",
            u"\uf8f3a\u0080" }, // other bytes read as single CP932 bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(unitsOf(DecodeEuc(c.euc)), unitsOf(QString::fromUtf16(c.text)))
            << c.euc.toHex().toStdString();
}

// Half-width kana as Windows reads them, two-byte rows through the Shift-JIS rewrite as Windows
// decodes them, JIS X 0212 as the C library's iconv reads it.
TEST(DecodeEucTest, MatchesTheReferenceTable)
{
    const QList<TextRow> rows = readTextTable("eucjp.txt");
    ASSERT_FALSE(rows.isEmpty());
    for (const TextRow &row : rows)
        EXPECT_EQ(unitsOf(DecodeEuc(row.keyBytes())), unitsOf(row.text())) << row.key.toStdString();
}
