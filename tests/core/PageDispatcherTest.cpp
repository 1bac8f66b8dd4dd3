// The main window's dispatch on page texts: the excerpts as the change tests read them, the page
// kinds, and which loads run the alert cycle with which key and count.
#include "core/PageDispatcher.h"

#include "settings/IniStore.h"
#include "tests/parsers/PageFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

TEST(PageText, PreTextTakesTheEndPositionAsItsLength)
{
    // "<PRE>" at 3: the text starts at 8; "</PRE>" at 14 gives 14 characters from there.
    const QString page = QStringLiteral("AB<PRE>XLINE1</PRE>TAIL-AND-MORE-TEXT");
    // Positions count from one, like the comment's numbers: 14 characters from the "X" run two
    // letters past "</PRE>", so the excerpt keeps the end marker and the tail after it.
    EXPECT_EQ(PageText::PreText(page), QStringLiteral("XLINE1</PRE>TA"));
    // Without "<PRE>" the text starts at the 5th character; without any end it is the whole page.
    EXPECT_EQ(PageText::PreText(QStringLiteral("0123456789/CENTER")), QStringLiteral("456789/CENT"));
    // With neither marker the start rule is not applied either, so the first four characters stay.
    EXPECT_EQ(PageText::PreText(QStringLiteral("NO MARKS HERE")), QStringLiteral("NO MARKS HERE"));
}

TEST(PageText, DxExcerptCleansLinksEntitiesAndBlankRuns)
{
    const QString pre = QStringLiteral(
        "\n<A HREF=\"WEBJUMP.CGI?CALL=VK9DX\" TARGET=\"_BLANK\">VK9DX</A>"
        "      1000Z &#45;12DB &#043;3 &GT;&LT;\r\nNEXT LINE IS LONG ENOUGH TO BE CUT OFF HERE");
    // The numeric and named entities come out as plain signs: "&#45;" as "-", "&#043;" as "+",
    // "&GT;&LT;" as "><".
    const QString excerpt = PageText::DxExcerpt(pre);
    // Links gone, "  " for the link end; 71 characters are cut before the entities, CR LF and
    // six-blank runs are shortened.
    EXPECT_EQ(excerpt, QStringLiteral("VK9DX  VK9DX 1000Z -12DB +3 ><  NEXT LINE IS LONG E"));
    // An empty text gives an empty excerpt rather than failing on the missing markers.
    EXPECT_EQ(PageText::DxExcerpt(QString()), QString());
}

TEST(PageText, BoardAndCwExcerpts)
{
    const QString board
        = QStringLiteral("<P><SMALL>(12/05 10:30) JA1XYZ</SMALL> <B>[50.150]</B> JCC&NBSP;1001 &LT;Q&GT;<BR>"
                         "<P><SMALL>(12/05 10:25)");
    // The tags around the first entry become blanks or a line break, "&NBSP;" a blank, and the
    // excerpt stops at the next entry's "(".
    EXPECT_EQ(PageText::BoardExcerpt(board),
        QStringLiteral("(12/05 10:30) JA1XYZ   [50.150]\r\n JCC 1001 <Q> <P> "));
    // A text with only one opening bracket yields an empty excerpt.
    EXPECT_EQ(PageText::BoardExcerpt(QStringLiteral("ONLY ONE (ENTRY")), QString());

    const QString cw = QStringLiteral("<SMALL CLASS=\"NEW\">12/05 10:30</SMALL> JA1XYZ : 7025.0<BR>"
                                      "<SMALL CLASS=\"STD\">12/05 10:25</SMALL>");
    // Unlike the board excerpt, the CW excerpt keeps its tags as they are and stops just before
    // the next entry's class attribute.
    EXPECT_EQ(PageText::CwExcerpt(cw), QStringLiteral("12/05 10:30</SMALL> JA1XYZ : 7025.0<BR><SMALL "));
}

TEST(PageText, PageKindsMarkersAndArrivalKeys)
{
    // One row per page: the source number, the upper-cased URL and whether that page is taken as a
    // non-spot page.
    struct Case {
        const char *source, *url;
        bool nonSpot;
    };
    // The same host path is judged per source: on source "6" only JC.HTML counts as a spot page,
    // on "4" BOARD.CGI does but LASTONAIR does not.
    for (const Case &c :
        { Case { "6", "HTTP://H/JCLUSTER/JC.HTML", false }, Case { "6", "HTTP://H/JCLUSTER/JCV.ASP", true },
            Case { "6", "HTTP://H/JCLUSTER/INDEX.HTML", true }, Case { "1", "HTTP://H/DX/WW25.HTML", false },
            Case { "3", "HTTP://H/CW/LIST.CGI", true }, Case { "4", "HTTP://H/B/LASTONAIR", true },
            Case { "4", "HTTP://H/B/BOARD.CGI", false } })
        EXPECT_EQ(
            PageText::IsNonSpotPage(sourceFromNumber(QString::fromLatin1(c.source)), QLatin1String(c.url)),
            c.nonSpot)
            << c.url;

    // The hidden input ahead of the submit button is what marks a delete page.
    EXPECT_TRUE(PageText::HasDeleteMarker(QStringLiteral(
        "X<INPUT TYPE=\"HIDDEN\" NAME=\"U\" VALUE=\"OK\"><INPUT TYPE=\"SUBMIT\" VALUE=\"元に戻す\">")));
    // The submit button alone, with no hidden input, is not enough.
    EXPECT_FALSE(PageText::HasDeleteMarker(QStringLiteral("<INPUT TYPE=\"SUBMIT\" VALUE=\"元に戻す\">")));

    // The sub-windows' copies sound like their sources; the sub-window's board is the 50 MHz one.
    const char *const sounds[][2] = { { "DXSCAPE", "WAVFPOS" }, { "DXSCAPE2", "WAVFPOS" },
        { "DXSUMIT", "WAVFPOS2" }, { "CWIDO", "WAVFPOS3" }, { "CWIDO2", "WAVFPOS3" }, { "IN50M", "WAVFPOS4" },
        { "IN50M2", "WAVFPOS4" }, { "JCLUSTER", "WAVFPOS5" }, { "JCLUSTER1", "WAVFPOS5" },
        { "IN144M", "WAVFPOS6" }, { "BBB", "" } };
    // Sub-window keys with a trailing digit share the sound key of their main source; a key with
    // no sound gives an empty string.
    for (const auto &[key, sound] : sounds)
        EXPECT_EQ(PageText::ArrivalSoundKey(QLatin1String(key)), QLatin1String(sound)) << key;
}

TEST(PageDispatch, DxPageAlertsOnlyWhenTheTopChangedAndNeverOnTheFirstLoad)
{
    PageDispatcher dispatcher;
    SpotGrid grid;
    layOut(grid, QStringLiteral("DXSCAPE"));
    RecordingHandoff alerts;
    // The switch puts the dispatcher in the state of a first load, so the next page only sets the
    // excerpt to compare against.
    dispatcher.switchSource();

    const QString before = upperPage(QStringLiteral("dx/dxscape_before.html"));
    const QString after = upperPage(QStringLiteral("dx/dxscape_3new.html"));
    EXPECT_TRUE(dispatcher.dispatchDxOrBoard(sourceFromNumber(u"1"), before, grid, alerts).parsed);
    EXPECT_TRUE(alerts.calls.isEmpty()); // first load after a switch
    // The same page a second time has the same top, so nothing changed and no cycle runs.
    EXPECT_FALSE(dispatcher.dispatchDxOrBoard(sourceFromNumber(u"1"), before, grid, alerts).changed);
    EXPECT_TRUE(dispatcher.dispatchDxOrBoard(sourceFromNumber(u"1"), after, grid, alerts).changed);
    ASSERT_EQ(alerts.calls.size(), 1);
    // The key is the grid's layout name, and the count is the new rows at the top of the second
    // page.
    EXPECT_EQ(alerts.calls[0], qMakePair(QStringLiteral("DXSCAPE"), 3));

    // A failed fetch parses nothing and keeps the excerpt; a switch empties it.
    EXPECT_FALSE(dispatcher.dispatchDxOrBoard(sourceFromNumber(u"1"), QString(), grid, alerts).parsed);
    // The failed fetch left the last good excerpt in place, so a later load is still compared with
    // it.
    EXPECT_FALSE(dispatcher.previousDx().isEmpty());
    dispatcher.switchSource();
    EXPECT_TRUE(dispatcher.previousDx().isEmpty());
    // After the switch the excerpt is empty, so this load counts as a first load again and raises
    // no alert.
    EXPECT_FALSE(dispatcher.dispatchDxOrBoard(sourceFromNumber(u"1"), before, grid, alerts).changed);
    EXPECT_EQ(alerts.calls.size(), 1);
}

TEST(PageDispatch, BoardsAlertWithTheirKeysOnTheirOwnPagesOnly)
{
    RecordingHandoff alerts;
    SpotGrid grid;
    {
        PageDispatcher dispatcher;
        layOut(grid, QStringLiteral("IN50M"));
        dispatcher.switchSource();
        dispatcher.dispatchDxOrBoard(
            sourceFromNumber(u"4"), upperPage(QStringLiteral("boards/band50_before.html")), grid, alerts);
        EXPECT_TRUE(dispatcher
                        .dispatchDxOrBoard(sourceFromNumber(u"4"),
                            upperPage(QStringLiteral("boards/band50_2new.html")), grid, alerts)
                        .changed);
        ASSERT_EQ(alerts.calls.size(), 1);
        EXPECT_EQ(alerts.calls[0].first, QStringLiteral("IN50M"));
        // Only that some rows were counted is checked here, not how many.
        EXPECT_GT(alerts.calls[0].second, 0);
    }
    {
        // The same pages shown as the 144 MHz board are not that board's own page.
        PageDispatcher dispatcher;
        dispatcher.switchSource();
        dispatcher.dispatchDxOrBoard(
            sourceFromNumber(u"5"), upperPage(QStringLiteral("boards/band50_before.html")), grid, alerts);
        // Source "5" does not take the 50 MHz board's pages as its own, so the change is not
        // reported.
        EXPECT_FALSE(dispatcher
                         .dispatchDxOrBoard(sourceFromNumber(u"5"),
                             upperPage(QStringLiteral("boards/band50_2new.html")), grid, alerts)
                         .changed);
    }
    {
        PageDispatcher dispatcher;
        layOut(grid, QStringLiteral("CWIDO"));
        dispatcher.switchSource();
        dispatcher.dispatchDxOrBoard(
            sourceFromNumber(u"3"), upperPage(QStringLiteral("boards/cw_before.html")), grid, alerts);
        EXPECT_TRUE(dispatcher
                        .dispatchDxOrBoard(sourceFromNumber(u"3"),
                            upperPage(QStringLiteral("boards/cw_page.html")), grid, alerts)
                        .changed);
        // The CW page alerts under its own key, added after the earlier cycles.
        EXPECT_EQ(alerts.calls.last().first, QStringLiteral("CWIDO"));
    }
}

TEST(PageDispatch, OnlyAJClusterSpotPageIsRemembered)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    QString last = QStringLiteral("unchanged");
    // Active pages, the top page, an index and the local notice page are never kept.
    for (const char *url : { "http://h/j/Search.Asp?c=1", "http://h/j", "http://h/j/",
             "http://h/j/index.html", "file:///home/op/qrx.htm" }) {
        // Each refused URL returns false and leaves both the remembered text and the store as they
        // were.
        EXPECT_FALSE(PageDispatcher::rememberJClusterPage(QLatin1String(url), last, ini)) << url;
    }
    EXPECT_EQ(last, u"unchanged");
    // Nothing was written, so the key is still absent from the section.
    EXPECT_FALSE(ini.readOptional(QStringLiteral("JClustcfg"), QStringLiteral("LastURL")));

    // A plain page under the site is kept: the URL goes into `last` and into JClustcfg's LastURL.
    EXPECT_TRUE(PageDispatcher::rememberJClusterPage(QStringLiteral("http://h/j/eng.html"), last, ini));
    EXPECT_EQ(last, u"http://h/j/eng.html");
    EXPECT_EQ(ini.read(QStringLiteral("JClustcfg"), QStringLiteral("LastURL")), u"http://h/j/eng.html");
}
