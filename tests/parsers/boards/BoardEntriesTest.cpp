#include "parsers/boards/BoardEntries.h"

#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(BoardEntriesTest, BandEntryStartsAfterTheHeadsBracketAndEndsAtABreakTenCharactersOn)
{
    BandEntryReader reader(
        QStringLiteral("<P><SMALL>(12/05<BR> 10:30) JA1XYZ</SMALL> X<BR><P><SMALL>(12/05 10:31) B<BR>TAIL"));
    EXPECT_EQ(reader.next(), u"12/05<BR> 10:30) JA1XYZ</SMALL> X");
    EXPECT_EQ(reader.next(), u"12/05 10:31) B");
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.next()); // never starts over at the top of the page
}

TEST(BoardEntriesTest, UnfinishedEntryIsNoEntry)
{
    BandEntryReader reader(QStringLiteral("<SMALL>(12/05 10:30) JA1XYZ</SMALL> <B>[50.1"));
    EXPECT_FALSE(reader.next());
}

TEST(BoardEntriesTest, CwEntriesTakeNewOnesFirstThenStandardOnes)
{
    CwEntryReader reader(QStringLiteral("<SMALL CLASS=\"STD\">STANDARD ONE<BR>"
                                        "<SMALL CLASS=\"NEW\">NEW ONE ENTRY<BR>"
                                        "<SMALL CLASS=\"STD\">STANDARD TWO<BR>"));
    EXPECT_EQ(reader.next(), u"NEW ONE ENTRY");
    EXPECT_EQ(reader.next(), u"STANDARD TWO"); // searched from the new entry on
    EXPECT_FALSE(reader.next());
}

TEST(BoardEntriesTest, CleanUpAndSplit)
{
    struct Case {
        const char16_t *entry;
        bool cw;
        QStringList words; // head, words 3 to 6, rest
    };
    const Case cases[] = {
        { u"12/05 10:30) JA1XYZ</SMALL> <B>[７０２５．０]</B> JA1ABC JCC&NBSP;1001 59 QSB", false,
            { u"12/05 10:30)"_qs, u"JA1XYZ"_qs, u"7025.0"_qs, u"JA1ABC"_qs, u"JCC#1001"_qs, u"59 QSB"_qs } },
        // an area code written last, without a blank after it, moves out of the rest
        { u"12/05 10:25) JE1ZZZ</SMALL> <B>[50.110]</B> JA6AAA JCG&NBSP;43002", false,
            { u"12/05 10:25)"_qs, u"JE1ZZZ"_qs, u"50.110"_qs, u"JA6AAA"_qs, u"JCG#43002"_qs, {} } },
        // fewer words: the missing ones stay empty and the rest is what follows the last blank
        { u"12/05 10:25) JE1ZZZ</SMALL> <B>[50.110]</B> QRT", false,
            { u"12/05 10:25)"_qs, u"JE1ZZZ"_qs, u"50.110"_qs, {}, {}, u"QRT"_qs } },
        // full-width letters and runs of blanks, entities and "&AMP;"
        { u"12/05 10:21) JR2KQT</SMALL> <B>[５０．２５０]</B> ＪＡ８ＸＸＸ "
          u"移動&NBSP;&NBSP;&NBSP;&NBSP;&NBSP;&NBSP;&NBSP;ＱＲＶ &LT;5/9&GT; R&AMP;R",
            false,
            { u"12/05 10:21)"_qs, u"JR2KQT"_qs, u"50.250"_qs, u"JA8XXX"_qs, u"移動"_qs,
                u"QRV <5/9> R&R"_qs } },
        { u"12/05 10:30</SMALL> <B CLASS=\"NAME\">JA1XYZ</B> : ７０２５．０ JA1ABC/1 JCC&NBSP;1001 TNX "
          u"&QUOT;FB&QUOT;",
            true,
            { u"12/05 10:30"_qs, u"JA1XYZ"_qs, u"7025.0"_qs, u"JA1ABC/1"_qs, u"JCC#1001"_qs,
                u"TNX \"FB\""_qs } },
        { u"12/05 10:22</SMALL> <B CLASS=\"NAME\">JA7FBZ</B> : 7003.0 JA7FBZ/7 JCG&NBSP;10005", true,
            { u"12/05 10:22"_qs, u"JA7FBZ"_qs, u"7003.0"_qs, u"JA7FBZ/7"_qs, u"JCG#10005"_qs, {} } },
    };
    for (const Case &c : cases) {
        const QString entry = QString::fromUtf16(c.entry);
        const BoardWords w
            = splitBoardEntry(c.cw ? cleanCwEntry(entry) : cleanBandEntry(entry, { 4, 3, 2, 3 }));
        EXPECT_EQ(QStringList({ w.head, w.words[3], w.words[4], w.words[5], w.words[6], w.rest }), c.words)
            << entry.toStdString();
    }
}

TEST(BoardEntriesTest, BlankShorteningSequences)
{
    // Nine blanks: the main board's four-three-two-three passes leave one blank...
    const QString nine = QStringLiteral("A") + QString(9, u' ') + QStringLiteral("B");
    EXPECT_EQ(cleanBandEntry(nine, { 4, 3, 2, 3 }), u"A B");
    // ...and so does the sub-window's six-to-two sequence, also for a longer run.
    EXPECT_EQ(cleanBandEntry(nine, { 6, 5, 4, 3, 2 }), u"A B");
    EXPECT_EQ(cleanCwEntry(QStringLiteral("A") + QString(13, u' ') + QStringLiteral("B")), u"A B");
}
