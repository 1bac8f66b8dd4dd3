#include "platform/text/Cp932.h"
#include "platform/text/DecodeEuc.h"

#include <gtest/gtest.h>

using namespace qolt;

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

TEST(Cp932Test, UnmappableAndInvalidInputNeverFails)
{
    EXPECT_EQ(toCp932(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(fromCp932(QByteArray("a\x81")), u"a・");
    EXPECT_EQ(fromCp932(QByteArray("\xff\x41")).right(1), u"A");
    EXPECT_TRUE(fromCp932(QByteArray()).isEmpty());
}

TEST(Cp932Test, CutNeverSplitsATwoByteCharacter)
{
    const QByteArray kanji = toCp932(QStringLiteral("a東京"));
    EXPECT_EQ(cp932CutBytes(kanji, 5), kanji);
    EXPECT_EQ(cp932CutBytes(kanji, 4), QByteArray("a\x93\x8c"));
    EXPECT_EQ(cp932CutBytes(kanji, 2), QByteArray("a"));
    EXPECT_EQ(cp932CutBytes("\xb6\xde", 1), QByteArray("\xb6")); // half-width kana are single bytes
}

TEST(DecodeEucTest, RewritesPairsAndPassesSingleBytes)
{
    struct Case {
        QByteArray euc;
        const char16_t *text;
    } cases[] = {
        { "\xa4\xa2", u"あ" }, // bytes 164, 162: Shift-JIS 130, 160
        { "A\xa4"
          "B",
            u"AB" }, // the lone lead byte is dropped when B arrives
        { "\xc5\xec\xb5\xfe\xc5\xd4", u"東京都" },
        { "\xa5\xab\xa5\xac", u"カガ" },
        { "<B>JA1ABC</B>\r\n", u"<B>JA1ABC</B>\r\n" },
        { "\xa4", u"" }, // a lead byte at the very end
        { "\x8e\xb6", u"・" }, // one-byte kana prefix is not recognised; B6 waits as a lead
        { "\xff"
          "a",
            u"・a" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeEuc(c.euc), QString::fromUtf16(c.text)) << c.euc.toHex().toStdString();
}
