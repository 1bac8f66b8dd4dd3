#include "parsers/dx/DxLines.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(DxLinesTest, EntitiesBecomeSigns)
{
    EXPECT_EQ(
        replaceDxEntities(QStringLiteral("&#43;1 &#45;2 &#043;3 &#045;4 &GT;5 &LT;6")), u"+1 -2 +3 -4 >5 <6");
}

TEST(DxLinesTest, ReaderStartsAfterPreAndReadsOnPastTheBlock)
{
    DxLineReader reader(QStringLiteral("<HTML><PRE>\nONE\r\nTWO\n</PRE>\nEND"));
    EXPECT_EQ(reader.next(), u"ONE\r"); // a CR before the line feed stays in the line
    EXPECT_EQ(reader.next(), u"TWO");
    EXPECT_EQ(reader.next(), u"</PRE>");
    EXPECT_FALSE(reader.next()); // "END" has no line feed: not a whole line
    EXPECT_FALSE(reader.next()); // and the reader never starts over at the top
}

TEST(DxLinesTest, PageWithoutPreIsReadFromCharacterSix)
{
    DxLineReader reader(QStringLiteral("ABCDEFIRST\nSECOND\n"));
    EXPECT_EQ(reader.next(), u"FIRST");
    EXPECT_EQ(reader.next(), u"SECOND");
}

TEST(DxLinesTest, LinkIsReplacedByItsText)
{
    struct Case {
        const char16_t *line;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { u"<A HREF=\"WEBJUMP.CGI?CALL=VK9DX\" TARGET=\"_BLANK\">VK9DX</A>        0812Z",
            QStringLiteral("VK9DX        0812Z") },
        // text before the link is dropped
        { u"XX <A HREF=\"X\" TARGET=\"_BLANK\">JA1ABC</A> REST", QStringLiteral("JA1ABC REST") },
        { u"NO LINK HERE", QStringLiteral("NO LINK HERE") },
        // a link that is never closed cannot be cut
        { u"<A HREF=\"X\" TARGET=\"_BLANK\">VK9DX        0812Z", std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(removeDxLink(QString::fromUtf16(c.line)), c.expected)
            << QString::fromUtf16(c.line).toStdString();
}

TEST(DxLinesTest, CuttingTablesKeepPaddingAndTrimOnlyTheReporter)
{
    const QString remarks = QStringLiteral("CW UP 1").leftJustified(31);
    const QString dxscape
        = QStringLiteral("VK9DX        0812Z  14025.0 ") + remarks + QStringLiteral("JA1XYZ  ");
    EXPECT_EQ(cutDxLine(dxscape, dxscapeCuts()),
        QStringList({ u"0812Z"_qs, u"  14025.0"_qs, u"VK9DX        "_qs, {}, {}, remarks,
            u"JA1XYZ"_qs })); // the remarks end where the reporter begins

    const QString summit
        = QStringLiteral("JA1XYZ    14025.0 VK9DX       ") + remarks.left(30) + QStringLiteral("1000 12 May");
    EXPECT_EQ(cutDxLine(summit, dxSummitCuts()),
        QStringList({ u"1000 12 May"_qs, u" 14025.0"_qs, u"VK9DX      "_qs, {}, {}, remarks.left(30),
            u"JA1XYZ"_qs }));

    // A short line yields what there is.
    EXPECT_EQ(cutDxLine(QStringLiteral("VK9DX"), dxscapeCuts()),
        QStringList({ {}, {}, u"VK9DX"_qs, {}, {}, {}, {} }));
}
