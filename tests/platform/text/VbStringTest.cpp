/*
 * Checks the VB-style string helpers on one HTML table row. Positions count from 1 and 0 means not
 * found, and starts or lengths outside the text are clamped rather than failing.
 */
#include "platform/text/VbString.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::vb;

TEST(VbStringTest, PositionsAreOneBasedAndZeroMeansNotFound)
{
    const QString page = QStringLiteral("<TD>JA1ABC</TD><TD>7025.0</TD>");
    EXPECT_EQ(InStr(page, QStringLiteral("<TD>")), 1);
    // Starting at 2 skips the tag at position 1, so the next "<TD>" is found at 16; from 17 on
    // none is left.
    EXPECT_EQ(InStr(2, page, QStringLiteral("<TD>")), 16);
    EXPECT_EQ(InStr(17, page, QStringLiteral("<TD>")), 0);
    EXPECT_EQ(InStr(page, QStringLiteral("<PRE>")), 0);
    EXPECT_EQ(InStr(0, page, QStringLiteral("<TD>")), 1); // a start below 1 counts as 1
    EXPECT_EQ(InStr(500, page, QStringLiteral("<TD>")), 0); // past the end
    // An empty search text is found at the start position itself.
    EXPECT_EQ(InStr(3, page, QString()), 3);
    EXPECT_EQ(InStrRev(page, QStringLiteral("<TD>")), 16);

    EXPECT_EQ(Mid(page, 5, 6), u"JA1ABC");
    EXPECT_EQ(Mid(page, 20), u"7025.0</TD>");
    EXPECT_EQ(Mid(page, 100, 3), u"");
    // The page is 30 units long, so a length running past the end is cut short, leaving only the
    // last unit.
    EXPECT_EQ(Mid(page, 30, 10), u">");
    EXPECT_EQ(Mid(page, 0, 4), u"<TD>");
    EXPECT_EQ(Left(page, 4), u"<TD>");
    EXPECT_EQ(Left(page, 0), u"");
    EXPECT_EQ(Left(page, 999), page);
    EXPECT_EQ(Right(page, 5), u"</TD>");
    EXPECT_EQ(Right(page, -1), u"");
}

TEST(VbStringTest, ReplaceTrimAndCase)
{
    EXPECT_EQ(Replace(QStringLiteral("A&B=C"), QStringLiteral("&"), QStringLiteral("＆")), u"A＆B=C");
    // Replacement goes left to right without rescanning what it wrote: four blanks hold two pairs,
    // which give two blanks, not one.
    EXPECT_EQ(Replace(QStringLiteral("    "), QStringLiteral("  "), QStringLiteral(" ")), u"  ");
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), u"abc");
    // Trim removes only spaces, so the tab and the blank before it stay.
    EXPECT_EQ(Trim(QStringLiteral("  JA1ABC \t ")), u"JA1ABC \t");
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), u"a ");
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), u"  a");
    EXPECT_EQ(Trim(QStringLiteral("　a　")), u"　a　"); // only ASCII blanks
    // UCase and LCase change ASCII and full-width Latin letters but leave é and kana as they are.
    EXPECT_EQ(UCase(QStringLiteral("ja1abc/p ｊａ あ é")), u"JA1ABC/P ＪＡ あ é");
    EXPECT_EQ(LCase(QStringLiteral("JA1ABC ＪＡ")), u"ja1abc ｊａ");
    EXPECT_EQ(Space(3), u"   ");
}
