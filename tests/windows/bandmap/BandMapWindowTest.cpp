// The band map window under the offscreen platform: labels and tooltips as drawn, a click that
// tunes once, a double click that acts without tuning first, the keys, the rig's marker, and the
// maps kept in QOLT.INI by their part.

#include "windows/bandmap/BandMapWindow.h"
#include "awards/Bands.h"
#include "bandmap/BandMapSettings.h"
#include "settings/IniStore.h"
#include "windows/bandmap/BandMapColours.h"
#include "windows/bandmap/BandMapPart.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::bandmap;

namespace {

// Band index for the 7 MHz key: the fixture's windows open on it and the tests read marks through
// it.
const int kBand7 = awards::bandForKey(QStringLiteral("7"));

// Builds a cluster spot on the main pane, seen and arrived `minutesAgo` minutes before now. The
// reporter is always JA1RPT, so spots from this helper differ in reporter only when a test sets
// one. An empty code gives a label of the call alone.
Spot spot(const QString &call, qint64 hz, const QString &code = {}, int minutesAgo = 0)
{
    Spot s;
    s.origin = { SpotFeed::Cluster, SpotPane::Main };
    s.call = call;
    s.frequencyHz = hz;
    s.areaCode = code;
    s.timeUtc = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    s.arrivedUtc = s.timeUtc;
    s.reporter = QStringLiteral("JA1RPT");
    return s;
}

// Each test gets the shipped band plan, its own marks and actions that record calls into `tuned`
// and `acted`. A test window exists only after `show`.
class BandMapWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plan = BandPlan::parse(BandPlan::shippedText());
        // Only the call sign is recorded, so a test can tell which path ran and how many times it
        // ran.
        actions.tune = [this](const Spot &s) { tuned << s.call; };
        actions.act = [this](const Spot &s) { acted << s.call; };
    }
    // Gives the spots to the marks and settles them before the window is made. The window is
    // 360×640 on 7 MHz, at 1 kHz a step, centred on 7020 kHz. It waits until the window is
    // exposed, then lays the map out, so `labels()` holds what is drawn before any test reads it.
    BandMapWindow &show(const SpotList &spots)
    {
        marks.take(spots);
        marks.settle();
        window = std::make_unique<BandMapWindow>(marks, plan, actions, kBand7, false);
        window->resize(360, 640);
        window->map().setZoomAndCentre(1.0, 7020);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->map().layOut();
        return *window;
    }
    // Returns the first label whose text starts with the call, so "JA1ABC" finds "JA1ABC
    // JCC#1001". Returns null when no label matches.
    const BandMapView::Label *label(const QString &call) const
    {
        for (const BandMapView::Label &l : window->map().labels())
            if (l.text.startsWith(call))
                return &l;
        return nullptr;
    }
    // Dereferences the label without a check, so the call must have a label on the map.
    QPoint centreOf(const QString &call) const { return label(call)->box.center().toPoint(); }

    BandPlan plan;
    SpotMarks marks;
    BandMapActions actions;
    QStringList tuned, acted;
    std::unique_ptr<BandMapWindow> window;
};

} // namespace

// Three spots give two labels, because both JA1ABC sightings fold into one mark. The tooltip shows
// 7,012.3 kHz, the frequency of the newer sighting. The counts are 2 sources (Cluster and
// JCluster), 2 reporters (JA1RPT and JH2XYZ) and 2 sightings.
TEST_F(BandMapWindowTest, LabelsSayCallAndCodeAndTheTooltipListsTheSightings)
{
    // The later sighting gives the mark its place, so the two must not share a clock tick.
    Spot second = spot(QStringLiteral("JA1ABC"), 7012300);
    second.origin.feed = SpotFeed::JCluster;
    second.reporter = QStringLiteral("JH2XYZ");
    second.remarks = QStringLiteral("599 QSB");
    show({ spot(QStringLiteral("JA1ABC"), 7012000, QStringLiteral("JCC#1001"), 1), second,
        spot(QStringLiteral("JA2DEF"), 7025000) });
    EXPECT_EQ(window->windowTitle(), QStringLiteral("バンドマップ 7 MHz"));
    ASSERT_EQ(window->map().labels().size(), 2);
    ASSERT_NE(label(QStringLiteral("JA1ABC")), nullptr);
    EXPECT_EQ(label(QStringLiteral("JA1ABC"))->text, QStringLiteral("JA1ABC JCC#1001"));
    EXPECT_EQ(label(QStringLiteral("JA2DEF"))->text, QStringLiteral("JA2DEF"));
    // Lower on the map is higher in frequency.
    EXPECT_LT(
        label(QStringLiteral("JA1ABC"))->box.center().y(), label(QStringLiteral("JA2DEF"))->box.center().y());

    const QString tip = window->map().toolTipAt(centreOf(QStringLiteral("JA1ABC")));
    EXPECT_TRUE(tip.startsWith(QStringLiteral("JA1ABC JCC#1001  7,012.3 kHz"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("2 ソース・2 報告者・2 件"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("JH2XYZ"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("599 QSB"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral(" JST ("))) << tip.toStdString();
    // The top right corner is away from every label, so it gives no tooltip.
    EXPECT_TRUE(window->map().toolTipAt(QPointF(window->map().width() - 2, 2)).isEmpty());
}

// 120 spots sit 50 Hz apart, from 7010.00 to 7015.95 kHz, plus one at 7150 kHz. Each spot must be
// counted exactly once. A spot is counted as its own label, as the `more` count folded into a
// label, or as hidden above or below the view.
TEST_F(BandMapWindowTest, ACrowdOfLabelsNeverOverlapsAndWhatDoesNotFitIsCounted)
{
    SpotList spots;
    for (int i = 0; i < 120; ++i)
        spots.append(spot(QStringLiteral("JA%1AA").arg(i, 3, 10, QLatin1Char('0')), 7010000 + i * 50));
    spots.append(spot(QStringLiteral("JA9OUT"), 7150000)); // below the view
    show(spots);
    const BandMapView &map = window->map();
    int counted = map.hiddenAbove() + map.hiddenBelow();
    for (const BandMapView::Label &l : map.labels())
        counted += 1 + l.more;
    EXPECT_EQ(counted, 121);
    // Only JA9OUT, at 7150 kHz, lies past the bottom of the view.
    EXPECT_EQ(map.hiddenBelow(), 1);
    EXPECT_TRUE(std::any_of(map.labels().begin(), map.labels().end(), [](const BandMapView::Label &l) {
        return l.more > 0 && l.text.endsWith(QStringLiteral("+%1").arg(l.more));
    }));
    for (int i = 1; i < map.labels().size(); ++i)
        EXPECT_FALSE(map.labels()[i].box.intersects(map.labels()[i - 1].box.adjusted(0, 0, 0, -0.5)));
}

// A click's tune waits until the double-click time has passed. The 150 ms on top is a margin for
// the timer.
TEST_F(BandMapWindowTest, ASingleClickTunesOnceADoubleClickActsWithoutTuningFirst)
{
    show({ spot(QStringLiteral("JA1ABC"), 7012000), spot(QStringLiteral("JA2DEF"), 7025000) });
    QWidget *map = &window->map();
    QTest::mouseClick(map, Qt::LeftButton, {}, centreOf(QStringLiteral("JA1ABC")));
    EXPECT_TRUE(tuned.isEmpty()) << "a click waits out the double-click time";
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_EQ(tuned, QStringList { QStringLiteral("JA1ABC") });
    EXPECT_TRUE(acted.isEmpty());
    // The click also selects the mark. JA1ABC's mark is the band's first mark.
    EXPECT_EQ(window->map().selected(), marks.marksOf(kBand7).front()->id);

    tuned.clear();
    QTest::qWait(
        QApplication::doubleClickInterval() + 50); // the next clicks are no double click with the first
    // Both tuning and acting are counted after the wait. This shows that the double click's first
    // press did not leave a tune behind.
    QTest::mouseDClick(map, Qt::LeftButton, {}, centreOf(QStringLiteral("JA2DEF")));
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_EQ(acted, QStringList { QStringLiteral("JA2DEF") });
    EXPECT_TRUE(tuned.isEmpty()) << "the act path tunes; the click must not tune as well";

    // A click beside every mark does nothing.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() - 3, 3));
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    EXPECT_TRUE(tuned.isEmpty());
}

// Down with nothing selected starts at the lowest frequency. JA1CCC, at 7180 kHz, is far outside a
// view centred on 7020 kHz, so reaching it must move the map.
TEST_F(BandMapWindowTest, UpAndDownStepFromSpotToSpotAndEnterActs)
{
    show({ spot(QStringLiteral("JA1AAA"), 7010000), spot(QStringLiteral("JA1BBB"), 7020000),
        spot(QStringLiteral("JA1CCC"), 7180000) });
    QWidget *map = &window->map();
    map->setFocus();
    // Dereferences the selected mark, so it is called only once a key has selected one.
    const auto selectedCall = [this] { return marks.mark(window->map().selected())->spot.call; };
    QTest::keyClick(map, Qt::Key_Down);
    EXPECT_EQ(selectedCall(), QStringLiteral("JA1AAA"));
    QTest::keyClick(map, Qt::Key_Down);
    QTest::keyClick(map, Qt::Key_Down);
    EXPECT_EQ(selectedCall(), QStringLiteral("JA1CCC"));
    EXPECT_GT(window->map().view().centre(), 7100) << "the map moves to show the selected spot";
    QTest::keyClick(map, Qt::Key_Up);
    EXPECT_EQ(selectedCall(), QStringLiteral("JA1BBB"));
    // Return takes the act path only: `tuned` stays empty.
    QTest::keyClick(map, Qt::Key_Return);
    EXPECT_EQ(acted, QStringList { QStringLiteral("JA1BBB") });
    EXPECT_TRUE(tuned.isEmpty());
}

TEST_F(BandMapWindowTest, TheRigIsMarkedAndTheSpotOnItsFrequencyShown)
{
    // The map is laid out again after the rig moves, so each label's `nearRig` reflects the new
    // frequency.
    show({ spot(QStringLiteral("JA1AAA"), 7019000), spot(QStringLiteral("JA1BBB"), 7021000) });
    // The rig at 7019.25 kHz is 250 Hz from JA1AAA and 1750 Hz from JA1BBB. Only JA1AAA is marked
    // as near the rig.
    window->setRigHz(7019250);
    window->map().layOut();
    EXPECT_TRUE(label(QStringLiteral("JA1AAA"))->nearRig);
    EXPECT_FALSE(label(QStringLiteral("JA1BBB"))->nearRig);
    EXPECT_DOUBLE_EQ(window->map().view().centre(), 7020) << "inside the middle half: the map stays";
    // 7150 kHz lies outside the middle half of the view, so the map re-centres on the rig.
    window->setRigHz(7150000);
    EXPECT_DOUBLE_EQ(window->map().view().centre(), 7150);
    window->setRigHz(14020000);
    EXPECT_EQ(window->band(), kBand7) << "a map of a band stays on its band";

    // The last argument makes this window follow the rig. A rig on 14 MHz moves it to the 14 MHz
    // band and adds the follower note to its title.
    BandMapWindow follower(marks, plan, actions, kBand7, true);
    follower.setRigHz(14020000);
    EXPECT_EQ(follower.band(), awards::bandForKey(QStringLiteral("14")));
    EXPECT_EQ(follower.windowTitle(), QStringLiteral("バンドマップ 14 MHz (リグに追従)"));
}

TEST_F(BandMapWindowTest, NothingArrivingMeansNoRepaint)
{
    // The first 100 ms lets the paints from showing the window finish. After that the paint count
    // is the baseline.
    show({ spot(QStringLiteral("JA1AAA"), 7012000) });
    QTest::qWait(100);
    const int paints = window->map().paints();
    QTest::qWait(400);
    EXPECT_EQ(window->map().paints(), paints);
    // Another band's spot does not repaint this map either; its own band's does.
    marks.take({ spot(QStringLiteral("JA1BBB"), 14012000) });
    QTest::qWait(100);
    EXPECT_EQ(window->map().paints(), paints);
    marks.take({ spot(QStringLiteral("JA1CCC"), 7016000) });
    QTest::qWait(100);
    EXPECT_GT(window->map().paints(), paints);
}

// The same checks run under a hand-made light palette and a hand-made dark palette.
TEST(BandMapColoursTest, OldLabelsFadeButStayReadableInLightAndDarkPalettes)
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(225, 225, 225));
    for (const QPalette &palette : { light, dark }) {
        const BandMapColours colours(palette);
        // Labels without a chip: their text is what fades.
        for (const MarkClass kind : { MarkClass::Worked, MarkClass::Plain }) {
            // `previous` starts at 22, so the first step's ratio is never held back by the
            // never-bolder check.
            double previous = 22;
            for (int step = 0; step < kAgeSteps; ++step) {
                const double ratio = contrastRatio(colours.mark(kind, step).text, colours.background());
                EXPECT_GE(ratio, 4.0) << colours.dark() << " " << int(kind) << " " << step;
                EXPECT_LE(ratio, previous) << "an older label is never bolder";
                previous = ratio;
            }
        }
        // Every step stays at a contrast of 4.0 or more. Even so, the oldest plain label must be
        // strictly fainter than the newest one.
        EXPECT_LT(contrastRatio(colours.mark(MarkClass::Plain, kAgeSteps - 1).text, colours.background()),
            contrastRatio(colours.mark(MarkClass::Plain, 0).text, colours.background()))
            << "age still shows";
    }
}

TEST(BandMapPart, OpenMapsAreKeptInTheSettingsAndComeBack)
{
    // The settings live in a temporary directory, so the test starts from empty settings.
    QTemporaryDir dir;
    IniStore ini(dir.path());
    SpotStream stream;
    QList<QWidget *> adopted;
    {
        // The part is kept in a scope, so its destruction comes before the settings are read back.
        // `adopted` collects each new window the part hands out.
        BandMapPart part(ini, dir.path(), stream, nullptr, {}, [&](QWidget *w) { adopted << w; });
        BandMapWindow *map7 = part.open(kBand7);
        EXPECT_EQ(part.open(kBand7), map7) << "one map per band";
        BandMapWindow *map14 = part.open(awards::bandForKey(QStringLiteral("14")));
        // Asking again for 7 MHz with rig following gives a third window, not the existing one, as
        // `adopted` shows.
        part.open(kBand7, true);
        EXPECT_EQ(adopted.size(), 3);
        map7->map().setZoomAndCentre(0.5, 7030);
        map14->close(); // the operator closes it: it is not kept
        stream.publish({ spot(QStringLiteral("JA1AAA"), 7012000) });
        QTest::qWait(50);
        EXPECT_EQ(part.marks().count(), 1) << "the part's marks listen to the stream";
        // Maps closed after `closing()` are kept. The operator's earlier close of the 14 MHz map
        // removed that map.
        part.closing(); // the program ends: the maps it closes stay in the list
        for (BandMapWindow *map : part.maps())
            map->close();
    }
    // The two kept maps are the 7 MHz map with its zoom and centre, then the follower, in the
    // order they were opened.
    const QList<MapState> kept = readMapStates(ini);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].band, kBand7);
    EXPECT_DOUBLE_EQ(kept[0].kHzPerStep, 0.5);
    EXPECT_DOUBLE_EQ(kept[0].centreKHz, 7030);
    EXPECT_TRUE(kept[1].followRig);

    // `restore` reopens both maps in the kept order, with the kept centre and rig following.
    BandMapPart again(ini, dir.path(), stream, nullptr, {}, {});
    again.restore();
    ASSERT_EQ(again.maps().size(), 2);
    EXPECT_DOUBLE_EQ(again.maps()[0]->map().view().centre(), 7030);
    EXPECT_TRUE(again.maps()[1]->followsRig());
}

TEST_F(BandMapWindowTest, APlaceKeptFromAScreenNoLongerThereOpensOnTheScreen)
{
    BandMapWindow &map = show({});
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    MapState state = map.state();
    // A place far beyond the bottom right of the available area is moved so that the whole window
    // is inside it.
    state.geometry = QRect(room.right() + 3000, room.bottom() + 2000, 300, 400);
    map.applyState(state);
    EXPECT_TRUE(room.contains(map.geometry())) << map.geometry().x() << "," << map.geometry().y();
    state.geometry = QRect(room.left() + 10, room.top() + 10, 300, 400);
    map.applyState(state);
    EXPECT_EQ(map.geometry(), state.geometry) << "a place on the screen is kept as it is";
}
