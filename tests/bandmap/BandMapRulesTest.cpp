// The band map's rules without a window: merging spots into marks, ageing, label placement with
// its "+N" counts, the view's arithmetic, the band plan file and the maps kept in QOLT.INI.

#include "awards/AreaCode.h"
#include "awards/Bands.h"
#include "bandmap/BandMapSettings.h"
#include "bandmap/BandPlan.h"
#include "bandmap/BandView.h"
#include "bandmap/LabelLayout.h"
#include "bandmap/MarkText.h"
#include "bandmap/SpotMarks.h"
#include "settings/IniStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::bandmap;

namespace {

// A fixed UTC instant that every spot time and the fixture's clock are offsets from, so no result
// depends on the wall clock.
const QDateTime kNoon = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// Builds a spot on the main pane at a whole number of minutes after kNoon; the minutes are turned
// into seconds (×60) for addSecs.
Spot spotAt(const QString &call, qint64 hz, int minutesAfterNoon, SpotFeed feed = SpotFeed::Cluster,
    const QString &reporter = QStringLiteral("JA1RPT"))
{
    Spot spot;
    spot.origin = { feed, SpotPane::Main };
    spot.call = call;
    spot.frequencyHz = hz;
    spot.timeUtc = kNoon.addSecs(minutesAfterNoon * 60);
    // Arrival equals the spot's own time, so no test depends on a gap between when a spot was
    // posted and when it came in.
    spot.arrivedUtc = spot.timeUtc;
    spot.reporter = reporter;
    return spot;
}

// Marks with a clock the test moves.
struct Fixture {
    // The time the marks read through the clock set below; tests move it forward before add,
    // settle or age to age the marks.
    QDateTime now = kNoon;
    SpotMarks marks;
    Fixture()
    {
        // The lambda holds this Fixture's address, so a Fixture must stay where it was built; a
        // copy would still read the original's now.
        marks.setClock([this] { return now; });
    }
    // take alone only queues spots, as the burst test shows; settle merges the queue at once so
    // the checks that follow see the marks.
    void add(const SpotList &spots)
    {
        marks.take(spots);
        marks.settle();
    }
    std::vector<const Mark *> on7() const { return marks.marksOf(awards::bandForKey(QStringLiteral("7"))); }
};

} // namespace

TEST(SpotMarks, SameCallSameBandWithinOneKilohertzAndTenMinutesIsOneMark)
{
    struct Case {
        const char *what;
        qint64 secondHz;
        int secondMinutes;
        const char *secondCall;
        int marks;
    };
    const Case cases[] = {
        { "same place", 7012000, 1, "JA1ABC", 1 },
        { "1 kHz away", 7013000, 1, "JA1ABC", 1 },
        { "1.1 kHz away", 7013100, 1, "JA1ABC", 2 },
        { "10 minutes later", 7012500, 10, "JA1ABC", 1 },
        { "11 minutes later", 7012500, 11, "JA1ABC", 2 },
        { "another call", 7012000, 1, "JA2XYZ", 2 },
        { "lower case call", 7012000, 1, "ja1abc", 1 },
        { "another band", 14012000, 1, "JA1ABC", 2 },
    };
    for (const Case &c : cases) {
        Fixture f;
        // With the clock at 12:12, both the 12:00 and the 12:11 spot are younger than the 30
        // minutes after which a mark leaves.
        f.now = kNoon.addSecs(12 * 60);
        // The first spot is fixed at 7012000 Hz and 12:00; each case moves the second one. 7013000
        // is 1000 Hz away and joins, 7013100 is 1100 Hz away and splits; 10 minutes joins, 11
        // splits; a lower-case call still joins.
        f.add({ spotAt(QStringLiteral("JA1ABC"), 7012000, 0),
            spotAt(QString::fromLatin1(c.secondCall), c.secondHz, c.secondMinutes) });
        EXPECT_EQ(f.marks.count(), c.marks) << c.what;
    }
}

TEST(SpotMarks, TheOrderSpotsArriveInDoesNotSplitAStation)
{
    // Sightings at 12:02, 12:08 and 12:14 are one station: each is within ten minutes of the next.
    const QList<QList<int>> orders = { { 2, 8, 14 }, { 14, 2, 8 }, { 14, 8, 2 }, { 8, 14, 2 } };
    for (const QList<int> &order : orders) {
        Fixture f;
        f.now = kNoon.addSecs(15 * 60);
        for (int minutes : order) {
            Spot spot = spotAt(QStringLiteral("JA1ABC"), 7012000, minutes);
            // The code rides on the oldest sighting, so the checks show it survives whichever
            // sighting arrives last.
            if (minutes == 2)
                spot.areaCode = QStringLiteral("JCC#1001"); // only the oldest post gives the code
            f.add({ spot });
        }
        ASSERT_EQ(f.marks.count(), 1) << order[0] << " " << order[1] << " " << order[2];
        const Mark &mark = *f.on7().front();
        // The mark's time is that of its newest sighting, 12:14, not of the first one merged.
        EXPECT_EQ(mark.timeUtc, kNoon.addSecs(14 * 60));
        EXPECT_EQ(mark.sightingCount, 3);
        EXPECT_EQ(mark.sightings.size(), 3);
        EXPECT_EQ(mark.spot.areaCode, QStringLiteral("JCC#1001"));
    }
    // Without the sighting between them, 12:02 and 12:14 stay two marks.
    Fixture f;
    f.now = kNoon.addSecs(15 * 60);
    // Only 12:02 and 12:14 arrive: 12 minutes apart with nothing between, so they stay two marks.
    f.add({ spotAt(QStringLiteral("JA1ABC"), 7012000, 14), spotAt(QStringLiteral("JA1ABC"), 7012000, 2) });
    EXPECT_EQ(f.marks.count(), 2);
}

TEST(SpotMarks, NewestSightingGivesPlaceAndTimeAndSourcesAndReportersAreCounted)
{
    Fixture f;
    f.now = kNoon.addSecs(20 * 60);
    // The board spot at 12:05 carries the code and remarks; the two cluster spots at 12:06 and
    // 12:08 carry neither.
    Spot board = spotAt(QStringLiteral("JA1ABC"), 7012000, 5, SpotFeed::CwBoard, QStringLiteral("JH1AAA"));
    board.areaCode = QStringLiteral("JCC#1001");
    board.remarks = QStringLiteral("CQ 599");
    // Out of order: the cluster's newer spot arrives before the board's older one.
    f.add({ spotAt(QStringLiteral("JA1ABC"), 7012800, 8, SpotFeed::Cluster, QStringLiteral("JH1AAA")), board,
        spotAt(QStringLiteral("JA1ABC"), 7012600, 6, SpotFeed::Cluster, QStringLiteral("JR2BBB")) });
    ASSERT_EQ(f.marks.count(), 1);
    const Mark &mark = *f.on7().front();
    // The newest sighting, at 12:08 and 7012800 Hz, sets the mark's place, even though it arrived
    // first.
    EXPECT_EQ(mark.hz, 7012800);
    EXPECT_EQ(mark.timeUtc, kNoon.addSecs(8 * 60));
    EXPECT_EQ(mark.spot.areaCode, QStringLiteral("JCC#1001")) << "the code an older sighting gave stays";
    // Two feeds (Cluster and CwBoard) and two reporters, since JH1AAA posted twice, across three
    // sightings.
    EXPECT_EQ(mark.sources(), 2);
    EXPECT_EQ(mark.reporterCount(), 2);
    EXPECT_EQ(mark.sightingCount, 3);
    ASSERT_EQ(mark.sightings.size(), 3);
    EXPECT_EQ(mark.sightings.front().timeUtc, kNoon.addSecs(8 * 60)) << "newest first";

    // The label is the call and the kept code joined by a space.
    EXPECT_EQ(markLabel(mark), QStringLiteral("JA1ABC JCC#1001"));
    const QString tip = markToolTip(mark);
    EXPECT_TRUE(tip.contains(QStringLiteral("2 ソース・2 報告者・3 件"))) << tip.toStdString();
    // The board line shows the spot time both in JST and in UTC: 12:05 UTC plus nine hours is
    // 21:05 JST.
    EXPECT_TRUE(tip.contains(
        spotFeedName(SpotFeed::CwBoard) + QStringLiteral("  JH1AAA  21:05 JST (12:05 UTC)  CQ 599")))
        << tip.toStdString();
}

TEST(SpotMarks, SpotsWithoutPlaceOrPastTheirTimeAreNotMarks)
{
    Fixture f;
    // The clock is at 13:00, so the 12:29 spot is 31 minutes old and gone while the 12:31 spot is
    // 29 minutes old and kept.
    f.now = kNoon.addSecs(60 * 60);
    // A call of only a space counts as no call; 0 Hz and 6.5 MHz are expected to fall on no band,
    // so only JA1NEW is left.
    Spot noCall = spotAt(QStringLiteral(" "), 7012000, 59);
    f.add({ noCall, spotAt(QStringLiteral("JA1ABC"), 0, 59), spotAt(QStringLiteral("JA1ABC"), 6500000, 59),
        spotAt(QStringLiteral("JA1OLD"), 7012000, 29), spotAt(QStringLiteral("JA1NEW"), 7012000, 31) });
    ASSERT_EQ(f.marks.count(), 1);
    EXPECT_EQ(f.on7().front()->spot.call, QStringLiteral("JA1NEW"));
}

TEST(SpotMarks, MarksAgeInStepsAndLeaveAfterTheOperatorsTime)
{
    struct Case {
        int ageMinutes;
        int maxMinutes;
        int step; // kAgeSteps: gone
    };
    // The cases fit steps of a quarter of the maximum each: with 30 minutes, 7 stays at 0, 8
    // passes 7.5 and gives 1, 15 gives 2, 29 gives 3, and 30 reaches the end; with 60 minutes, 30
    // gives 2.
    const Case cases[] = { { 0, 30, 0 }, { 7, 30, 0 }, { 8, 30, 1 }, { 15, 30, 2 }, { 29, 30, 3 },
        { 30, 30, kAgeSteps }, { 59, 60, 3 }, { 30, 60, 2 } };
    for (const Case &c : cases)
        EXPECT_EQ(ageStep(c.ageMinutes * 60, c.maxMinutes * 60), c.step)
            << c.ageMinutes << "/" << c.maxMinutes;

    Fixture f;
    f.add({ spotAt(QStringLiteral("JA1ABC"), 7012000, 0), spotAt(QStringLiteral("JA2XYZ"), 7020000, 0) });
    // The spy is attached after the spots are merged, so it counts only what age emits.
    QSignalSpy changed(&f.marks, &SpotMarks::changed);
    f.now = kNoon.addSecs(3 * 60);
    f.marks.age();
    EXPECT_EQ(changed.count(), 0) << "no step passed: nothing to repaint";
    // At 8 minutes both marks move from step 0 to 1; one signal covers that change.
    f.now = kNoon.addSecs(8 * 60);
    f.marks.age();
    EXPECT_EQ(changed.count(), 1);
    // A new sighting makes the mark young again; the other one leaves at 30 minutes.
    f.add({ spotAt(QStringLiteral("JA1ABC"), 7012100, 9) });
    f.now = kNoon.addSecs(30 * 60);
    f.marks.age();
    ASSERT_EQ(f.marks.count(), 1);
    EXPECT_EQ(f.on7().front()->spot.call, QStringLiteral("JA1ABC"));
    // JA1ABC's mark, 21 minutes old, is past the new 15-minute limit and is removed without
    // waiting for age.
    f.marks.setMaxAgeMinutes(15);
    EXPECT_EQ(f.marks.count(), 0) << "a shorter time takes effect at once";
}

TEST(SpotMarks, ColoursFollowTheLogAndTheWaitList)
{
    awards::WorkedTable table;
    const int band7 = awards::bandForKey(QStringLiteral("7"));
    // 1001 is confirmed on 7 MHz and 1002 is only worked; 1003 is not in the table at all.
    table.add(awards::spotAreaCode(QStringLiteral("JCC#1001")), band7, awards::kCw, true);
    table.add(awards::spotAreaCode(QStringLiteral("JCC#1002")), band7, awards::kCw, false);
    awards::TableCodeStatus log(table);
    // marks keeps a pointer to log; both are locals declared earlier, so they are destroyed after
    // marks.
    SpotMarks marks(&log);
    // The clock never moves and every spot is at 12:00, so all the marks are new.
    marks.setClock([] { return kNoon; });
    const auto withCode = [](const char *call, const char *code, qint64 hz, bool hit = false) {
        Spot spot = spotAt(QString::fromLatin1(call), hz, 0);
        spot.areaCode = QString::fromLatin1(code);
        spot.watchHit = hit;
        return spot;
    };
    marks.take({ withCode("JA1AAA", "JCC#1001", 7001000), withCode("JA1BBB", "JCC#1002", 7005000),
        withCode("JA1CCC", "JCC#1003", 7009000), withCode("JA1DDD", "", 7013000),
        withCode("JA1EEE", "JCC#1001", 7017000, true), withCode("JA1FFF", "JCC#1001", 14017000) });
    marks.settle();
    std::vector<MarkClass> got;
    for (const Mark *mark : marks.marksOf(band7))
        got.push_back(mark->colour);
    // marksOf returns marks by rising frequency, so the list follows 7001 to 7017 kHz: a code with
    // no entry is Needed, no code is Plain, and a wait-list hit beats the confirmed code 1001.
    EXPECT_EQ(got,
        (std::vector<MarkClass> { MarkClass::Worked, MarkClass::WorkedOnly, MarkClass::Needed,
            MarkClass::Plain, MarkClass::WatchHit }));
    EXPECT_EQ(marks.marksOf(awards::bandForKey(QStringLiteral("14"))).front()->colour, MarkClass::Needed)
        << "worked on 7 MHz is still needed on 14 MHz";
}

// The wait list's hit arrives after the page's spots were published, perhaps before they were
// merged: the station's marks on the hit's band take the hit colour, those on other bands do not.
TEST(SpotMarks, AWaitListHitColoursTheStationsMarksOnItsBand)
{
    Fixture f;
    f.marks.take({ spotAt(QStringLiteral("JA1AAA"), 7001000, 0),
        spotAt(QStringLiteral("JA1AAA"), 14001000, 0), spotAt(QStringLiteral("JA1BBB"), 7005000, 0) });
    QList<QSet<int>> told;
    QObject::connect(&f.marks, &SpotMarks::changed, [&](const QSet<int> &bands) { told << bands; });
    // The call is in lower case with a trailing space and the frequency is 200 Hz off the mark,
    // yet the hit still finds JA1AAA's 7 MHz mark.
    f.marks.markHit(QStringLiteral("ja1aaa "), 7001200); // not merged yet
    const int band7 = awards::bandForKey(QStringLiteral("7"));
    // The two 7 MHz marks come in frequency order: JA1AAA at 7001 kHz first, JA1BBB after it.
    ASSERT_EQ(f.on7().size(), 2u);
    EXPECT_EQ(f.on7().at(0)->colour, MarkClass::WatchHit);
    EXPECT_EQ(f.on7().at(1)->colour, MarkClass::Plain);
    EXPECT_EQ(f.marks.marksOf(awards::bandForKey(QStringLiteral("14"))).front()->colour, MarkClass::Plain);
    EXPECT_TRUE(told.contains(QSet<int> { band7 }));
    // A frequency on no band, or a call with no mark, changes nothing.
    told.clear();
    // 123 Hz lies on no band and JA9ZZZ has no mark; neither call may emit changed.
    f.marks.markHit(QStringLiteral("JA1BBB"), 123);
    f.marks.markHit(QStringLiteral("JA9ZZZ"), 7005000);
    EXPECT_TRUE(told.isEmpty());
}

TEST(SpotMarks, ABurstIsMergedInSlicesOnLaterTurnsOfTheEventLoop)
{
    Fixture f;
    f.marks.setSliceBudget(0); // one batch of 64 spots a turn
    SpotList burst;
    // Each spot has its own call and lies 150 Hz above the last, so none merge and all 1000 become
    // marks.
    for (int i = 0; i < 1000; ++i)
        burst.append(spotAt(QStringLiteral("JA%1XX").arg(i), 7000000 + i * 150, 0));
    QSignalSpy changed(&f.marks, &SpotMarks::changed);
    // take runs inside the caller, so count stays 0 until the event loop turns.
    f.marks.take(burst);
    EXPECT_EQ(f.marks.count(), 0) << "nothing is merged while the stream's signal runs";
    QCoreApplication::processEvents();
    EXPECT_GT(f.marks.count(), 0);
    EXPECT_LT(f.marks.count(), 1000);
    // At 64 spots a turn, 1000 spots take 16 turns (15 full batches plus 40); 100 turns is a
    // ceiling so a stalled queue fails the check instead of hanging.
    for (int turn = 0; turn < 100 && f.marks.queued() > 0; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(f.marks.count(), 1000);
    EXPECT_GT(changed.count(), 1);
}

TEST(LabelLayout, LabelsArePushedApartAroundTheirCrowdAndLeaderLinesMarkTheMovedOnes)
{
    struct Case {
        const char *what;
        std::vector<double> wants;
        std::vector<double> ys;
        std::vector<bool> leaders;
    };
    // Labels 10 high on a scale from 0 to 100.
    const Case cases[] = {
        { "apart already", { 20, 50, 80 }, { 20, 50, 80 }, { false, false, false } },
        { "two on one spot spread around it", { 50, 50 }, { 45, 55 }, { false, false } },
        { "three on one spot", { 50, 50, 50 }, { 40, 50, 60 }, { true, false, true } },
        { "a crowd at the top edge stays inside", { 1, 2, 3 }, { 5, 15, 25 }, { false, true, true } },
        { "a crowd at the bottom edge stays inside", { 99, 99 }, { 85, 95 }, { true, false } },
        { "two crowds that meet become one", { 40, 40, 52, 52 }, { 31, 41, 51, 61 },
            { true, false, false, true } },
    };
    for (const Case &c : cases) {
        std::vector<LabelWant> wants;
        for (double y : c.wants)
            wants.push_back({ y, 0 });
        const QList<LabelPlace> places = placeLabels(wants, 0, 100, 10);
        ASSERT_EQ(places.size(), int(c.ys.size())) << c.what;
        for (int i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].y, c.ys[std::size_t(i)], 0.01) << c.what << " #" << i;
            EXPECT_EQ(places[i].leader, c.leaders[std::size_t(i)]) << c.what << " #" << i;
            EXPECT_EQ(places[i].more, 0) << c.what;
        }
        for (int i = 1; i < places.size(); ++i)
            EXPECT_GE(places[i].y - places[i - 1].y, 10 - 1e-9) << c.what << ": no overlap";
    }
}

TEST(LabelLayout, WhatDoesNotFitIsCountedOnTheMostImportantLabelOfItsStretch)
{
    struct Case {
        const char *what;
        std::vector<LabelWant> wants;
        std::vector<int> shown; // indexes
        std::vector<int> more;
    };
    // Room for 4 labels of 10 between 0 and 40.
    const Case cases[] = {
        { "five in one stretch", { { 1, 3 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 3 } }, { 1 }, { 4 } },
        { "two stretches", { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 31, 0 }, { 32, 1 }, { 33, 0 } }, { 0, 3 },
            { 2, 2 } },
        { "exactly full fits without counts", { { 5, 0 }, { 5, 0 }, { 5, 0 }, { 5, 0 } }, { 0, 1, 2, 3 },
            { 0, 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        const QList<LabelPlace> places = placeLabels(c.wants, 0, 40, 10);
        ASSERT_EQ(places.size(), int(c.shown.size())) << c.what;
        int counted = 0;
        for (int i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].index, c.shown[std::size_t(i)]) << c.what;
            EXPECT_EQ(places[i].more, c.more[std::size_t(i)]) << c.what;
            counted += 1 + places[i].more;
        }
        // Each want is either placed or included in some label's count, so nothing vanishes
        // silently.
        EXPECT_EQ(counted, int(c.wants.size())) << c.what << ": every label shown or counted";
    }
    // Wants off the scale are the caller's to count; a scale smaller than one label holds none.
    EXPECT_TRUE(placeLabels({ { -5, 0 }, { 120, 0 } }, 0, 100, 10).isEmpty());
    EXPECT_TRUE(placeLabels({ { 3, 0 } }, 0, 5, 10).isEmpty());
}

TEST(BandView, ZoomPanAndFollowingTheRig)
{
    // Edges are in kHz; 400 pixels at 20 pixels per 1 kHz step show 20 kHz, with the centre at y
    // 200.
    BandView view(7000, 7200);
    view.setHeight(400);
    view.setPixelsPerStep(20);
    view.setKHzPerStep(1.0);
    view.setCentre(7100);
    EXPECT_DOUBLE_EQ(view.yFor(7100), 200);
    EXPECT_DOUBLE_EQ(view.yFor(7101), 220) << "higher frequencies lower on the map";
    EXPECT_DOUBLE_EQ(view.kHzAt(220), 7101);

    // Zoom keeps the frequency under the pointer, and stops at 0.1 and 10 kHz a step.
    const double anchor = view.kHzAt(300);
    EXPECT_TRUE(view.zoom(1, 300));
    EXPECT_DOUBLE_EQ(view.kHzPerStep(), 0.5);
    EXPECT_NEAR(view.kHzAt(300), anchor, 1e-9);
    EXPECT_TRUE(view.zoom(10, 300));
    EXPECT_DOUBLE_EQ(view.kHzPerStep(), 0.1);
    EXPECT_FALSE(view.zoom(1, 300));
    view.zoom(-20, 200);
    EXPECT_DOUBLE_EQ(view.kHzPerStep(), 10);
    // 0.3 lies nearer 0.2 than 0.5, so it is stored as 0.2.
    view.setKHzPerStep(0.3);
    EXPECT_DOUBLE_EQ(view.kHzPerStep(), 0.2) << "a stored zoom snaps to the nearest step";

    // Panning stops at the band's edges.
    view.setKHzPerStep(1);
    view.setCentre(7100);
    // Twenty pixels is one 1 kHz step, and a negative pan moves the centre up in frequency, from
    // 7100 to 7101; a huge positive step count stops at the lower edge, 7000.
    view.panPixels(-20);
    EXPECT_DOUBLE_EQ(view.centre(), 7101);
    view.panSteps(10000);
    EXPECT_DOUBLE_EQ(view.centre(), 7000);

    // The rig: inside the middle half the view stays, outside it recentres.
    view.setCentre(7100);
    struct Case {
        double rig;
        bool moves;
    };
    // With 20 kHz shown around 7100, the middle half runs from 7095 to 7105; 7104.9 stays inside,
    // while 7105.5 and 7050 recentre onto the rig.
    for (const Case &c : { Case { 7100, false }, Case { 7104.9, false }, Case { 7095.1, false },
             Case { 7105.5, true }, Case { 7050, true } }) {
        view.setCentre(7100);
        EXPECT_EQ(view.followRig(c.rig), c.moves) << c.rig;
        EXPECT_DOUBLE_EQ(view.centre(), c.moves ? c.rig : 7100);
    }
    // A spot within 300 Hz of the rig counts as near; a rig frequency of 0 is never near.
    EXPECT_TRUE(nearRig(7012300, 7012000));
    EXPECT_FALSE(nearRig(7012301, 7012000));
    EXPECT_FALSE(nearRig(7012000, 0));

    // Keys step from mark to mark and stay at the ends.
    EXPECT_EQ(stepMark(0, std::nullopt, 1), std::nullopt);
    EXPECT_EQ(stepMark(3, std::nullopt, 1), 0);
    EXPECT_EQ(stepMark(3, std::nullopt, -1), 2);
    EXPECT_EQ(stepMark(3, 1, 1), 2);
    EXPECT_EQ(stepMark(3, 2, 1), 2);
    EXPECT_EQ(stepMark(3, 0, -1), 0);
}

TEST(BandPlan, TheShippedPlanNamesItsSourceAndCoversTheBands)
{
    QList<int> skipped;
    // The built-in plan must parse with no line skipped.
    const BandPlan plan = BandPlan::parse(BandPlan::shippedText(), &skipped);
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_TRUE(plan.source().contains(QStringLiteral("総務省告示")));
    for (const char *key :
        { "1.9", "3.5", "3.8", "7", "10", "14", "18", "21", "24", "28", "50", "144", "430" }) {
        double low = 0, high = 0, planLow = 0, planHigh = 0;
        ASSERT_TRUE(awards::bandEdgesMhz(awards::bandForKey(QLatin1String(key)), &low, &high));
        // bandEdgesMhz gives MHz; times 1000 gives the kHz the plan works in.
        ASSERT_TRUE(plan.edges(low * 1000, high * 1000, &planLow, &planHigh)) << key;
        EXPECT_FALSE(plan.segments(planLow, planHigh).isEmpty()) << key;
        // Every segment lies inside an allocation.
        for (const PlanRange &segment : plan.segments(planLow, planHigh))
            EXPECT_TRUE(plan.inBand((segment.lowKHz + segment.highKHz) / 2)) << key << " " << segment.lowKHz;
    }
    EXPECT_TRUE(plan.inBand(7030));
    EXPECT_FALSE(plan.inBand(7250));
    EXPECT_FALSE(plan.inBand(3650)) << "between the 3.5 MHz allocations";
}

TEST(BandPlan, TheOperatorsCopyWinsAndBadLinesAreSkipped)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("BandPlan.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The fifth line has an unknown word, the sixth lacks a high edge, the seventh has low above
    // high and the eighth a non-number; the comment, BAND and the two good segments are kept.
    file.write("# source: my own\nBAND 7000 7100\nCW 7000 7020 電信のみ\nPHONE 7020 7100\nFOO 1 2\nCW 7050\n"
               "CW 7100 7000\nCW nan 7\n");
    file.close();
    QList<int> skipped;
    // parse is run on the written text only to collect the skipped lines; load reads the same file
    // from the folder.
    BandPlan::parse(QString::fromUtf8([&] {
        QFile again(file.fileName());
        again.open(QIODevice::ReadOnly);
        return again.readAll();
    }()),
        &skipped);
    EXPECT_EQ(skipped, (QList<int> { 5, 6, 7, 8 }));
    const BandPlan plan = BandPlan::load(dir.path());
    EXPECT_EQ(plan.source(), QStringLiteral("my own"));
    // 7150 kHz lies beyond this copy's one 7000–7100 band, showing it replaced the built-in plan.
    EXPECT_FALSE(plan.inBand(7150));
    ASSERT_EQ(plan.segments(7000, 7100).size(), 2);
    EXPECT_EQ(plan.segments(7000, 7100).front().caption, QStringLiteral("電信のみ"));
    // The PHONE line has no caption of its own, yet its segment gets this caption.
    EXPECT_EQ(plan.segments(7000, 7100).back().caption, QStringLiteral("電話"));

    // A copy without a single band is no plan: the shipped one is used.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("nonsense\n");
    file.close();
    // The built-in plan is back, so 7150 kHz is in band again.
    EXPECT_TRUE(BandPlan::load(dir.path()).inBand(7150));
}

TEST(BandMapSettings, OpenMapsComeBackAndBadValuesAreLeftOut)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    // With nothing stored there are no maps and the maximum age is 30 minutes.
    EXPECT_TRUE(readMapStates(ini).isEmpty());
    EXPECT_EQ(readMaxAgeMinutes(ini), 30);
    const QList<MapState> maps { { awards::bandForKey(QStringLiteral("7")), false, 0.5, 7012.5,
                                     QRect(900, 40, 360, 700) },
        { awards::bandForKey(QStringLiteral("1.9")), true, 2, 1910, QRect() } };
    ASSERT_TRUE(writeMapStates(ini, maps));
    EXPECT_EQ(readMapStates(ini), maps);
    // Fields in order: band key, the flag as 0 or 1, kHz per step, centre with three decimals,
    // then x, y, width and height.
    EXPECT_EQ(ini.read(QStringLiteral("BandMap"), QStringLiteral("Map1")),
        QStringLiteral("7,0,0.5,7012.500,900,40,360,700"));

    // Fewer maps: the count says how many are read.
    ASSERT_TRUE(writeMapStates(ini, { maps[1] }));
    EXPECT_EQ(readMapStates(ini), (QList<MapState> { maps[1] }));

    // Count 4 covers Map1, still holding the 1.9 MHz map, and three hand-written entries: band 99
    // is dropped, Map3 has too few fields and is dropped, and Map4 is kept without its geometry.
    ini.write(QStringLiteral("BandMap"), QStringLiteral("Count"), QStringLiteral("4"));
    ini.write(QStringLiteral("BandMap"), QStringLiteral("Map2"), QStringLiteral("99,0,1,7000,0,0,300,300"));
    ini.write(QStringLiteral("BandMap"), QStringLiteral("Map3"), QStringLiteral("14,0,1,14025"));
    ini.write(
        QStringLiteral("BandMap"), QStringLiteral("Map4"), QStringLiteral("14,0,1,14025,10,10,99999,5"));
    // A maximum age of 0 is read back as 1 minute.
    ini.write(QStringLiteral("BandMap"), QStringLiteral("MaxAge"), QStringLiteral("0"));
    const QList<MapState> read = readMapStates(ini);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].band, awards::bandForKey(QStringLiteral("14")));
    EXPECT_TRUE(read[1].geometry.isEmpty()) << "a size no screen has is left to the desktop";
    EXPECT_EQ(readMaxAgeMinutes(ini), 1);
}

int main(int argc, char **argv)
{
    // The application object must exist before the tests run, since the burst test turns its event
    // loop with processEvents.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
