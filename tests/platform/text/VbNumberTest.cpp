/*
 * Pins down the VB-style number helpers Val, Format, CSng and IsNumeric by their results on sample
 * inputs, covering blanks, separators, exponents, the &H prefix and full-width digits.
 */
#include "platform/text/VbNumber.h"

#include <gtest/gtest.h>

using namespace qolt::vb;

TEST(VbNumberTest, ValReadsTheLeadingNumber)
{
    struct Case {
        const char16_t *text;
        double value;
    } cases[] = {
        { u"7023.5abc", 7023.5 },
        { u"abc", 0 },
        { u"", 0 },
        { u"  14195", 14195 },
        { u"1 2", 12 },
        { u"-3.5", -3.5 },
        { u"+7", 7 },
        { u"7.0255", 7.0255 },
        { u"1.2.3", 1.2 },
        { u"7,025.5", 7 },
        { u"1e3", 1000 },
        { u"2E", 2 },
        { u"&H1F", 31 },
        { u".5", 0.5 },
        { u"１２", 0 },
        { u"50.110MHz", 50.11 },
    };
    // Val skips blanks inside the number, so "1 2" reads 12. It stops at the first character that
    // cannot continue the number: the comma in "7,025.5" leaves 7, and "1.2.3" stops after 1.2. It
    // reads &H as hexadecimal and gives 0 when no number leads, full-width digits included.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(VbNumberTest, FormatPatterns)
{
    struct Case {
        double value;
        const char16_t *pattern;
        const char16_t *text;
    } cases[] = {
        { 7.0255, u"#.0000", u"7.0255" },
        { 7.0235, u"#.0000", u"7.0235" },
        { 0.5, u"#.0000", u".5000" },
        { 14.195, u"#.0000", u"14.1950" },
        { 7025.5, u"###,###.0", u"7,025.5" },
        { 14195, u"###,###.0", u"14,195.0" },
        { 0.25, u"###,###.0", u".3" },
        { 7025, u"#,##0.0", u"7,025.0" },
        { 0, u"#,##0.0", u"0.0" },
        { 1234567.891, u"#,##0.0", u"1,234,567.9" },
        { -7025.46, u"#,##0.0", u"-7,025.5" },
        { 5, u"#00", u"05" },
        { 123, u"#00", u"123" },
        { 0, u"#00", u"00" },
        { 2.5, u"0", u"3" },
        { -0.01, u"0.0", u"0.0" },
    };
    // # drops a leading zero (0.5 with #.0000 gives .5000) while 0 keeps one (5 with #00 gives
    // 05), and a comma groups thousands. Halves round away from zero: 2.5 gives 3 and 0.25 gives
    // .3. -0.01 rounded to one place prints as 0.0 with no sign.
    for (const Case &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf16(c.pattern)), QString::fromUtf16(c.text))
            << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(VbNumberTest, SinglePrecisionAndNumericTest)
{
    // 7023.5 fits a float exactly, so it survives the trip to single precision unchanged.
    EXPECT_EQ(CSng(7023.5), 7023.5);
    EXPECT_FLOAT_EQ(float(CSng(7.0235)), 7.0235f);
    EXPECT_NE(CSng(7.0235), 7.0235); // single precision loses digits a double keeps
    // IsNumeric accepts surrounding blanks, thousands commas, an exponent and a bare leading
    // point. It rejects trailing text, a second point, an exponent with no digits before it, and a
    // lone sign.
    for (const char16_t *yes : { u"7025.0", u" 12 ", u"-3", u"7,025.5", u"1e3", u".5" })
        EXPECT_TRUE(IsNumeric(QString::fromUtf16(yes))) << QString::fromUtf16(yes).toStdString();
    for (const char16_t *no : { u"", u"abc", u"7025.0abc", u"1.2.3", u"JCC#1001", u"e3", u"-" })
        EXPECT_FALSE(IsNumeric(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
}
