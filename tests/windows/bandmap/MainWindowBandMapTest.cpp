// The band maps in the real main window: opened from the menu (and so as desktop actions), fed by
// the main window's spot stream, a double click reaching the program's act-on-a-spot path, and
// the open maps kept in QOLT.INI and opened again at the next start.

#include "app/Program.h"
#include "awards/Bands.h"
#include "bandmap/BandMapSettings.h"
#include "model/AppContext.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/bandmap/BandMapPart.h"
#include "windows/main/frmBrowser.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::bandmap;

// A temporary directory holds the settings for both starts. The scripted desktop records the
// questions the program asks.
TEST(MainWindowBandMap, MenuOpensMapsTheStreamFeedsThemAndTheyComeBackAtTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedDesktop desktop;
    const int band7 = awards::bandForKey(QStringLiteral("7"));
    {
        AppContext context(dir.path());
        context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
        // One 14 MHz map is stored in the settings before the program starts, so `Form_Load` opens
        // it.
        context.ini.write(QStringLiteral("BandMap"), QStringLiteral("Count"), QStringLiteral("1"));
        context.ini.write(
            QStringLiteral("BandMap"), QStringLiteral("Map1"), QStringLiteral("14,0,2,14025,40,40,320,560"));
        Program program(context, desktop);
        frmBrowser window(program.services(), {});
        window.Form_Load();
        QTest::qWait(50);
        ASSERT_EQ(window.spotWindows().bandMaps().maps().size(), 1)
            << "the map of the settings opens with the main window";
        EXPECT_EQ(
            window.spotWindows().bandMaps().maps()[0]->band(), awards::bandForKey(QStringLiteral("14")));

        // The 7 MHz menu item opens a band map, and the plain band map item opens one that follows
        // the rig. The list is then the 14 MHz map from settings, the 7 MHz map, and the follower.
        QAction *item = window.findChild<QAction *>(QStringLiteral("bandMap7"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_NE(window.menu(MenuItem::bandMap), nullptr);
        window.menu(MenuItem::bandMap)->trigger();
        ASSERT_EQ(window.spotWindows().bandMaps().maps().size(), 3);
        BandMapWindow *map7 = window.spotWindows().bandMaps().maps()[1];
        EXPECT_EQ(map7->band(), band7);
        EXPECT_TRUE(window.spotWindows().bandMaps().maps()[2]->followsRig());

        Spot spot;
        spot.origin = { SpotFeed::CwBoard, SpotPane::Main };
        spot.call = QStringLiteral("JA1ABC");
        spot.areaCode = QStringLiteral("JCC#1001");
        spot.frequencyHz = 7012000;
        spot.timeUtc = spot.arrivedUtc = QDateTime::currentDateTimeUtc();
        // The spot is published on the main window's stream, not given to the marks directly. It
        // must arrive at the map through the band map part.
        window.spotStream().publish({ spot });
        QTest::qWait(100);
        // The map is centred on the spot and laid out, so its single label is in view.
        map7->map().setZoomAndCentre(1, 7012);
        map7->map().layOut();
        ASSERT_EQ(map7->map().labels().size(), 1);
        EXPECT_EQ(map7->map().labels()[0].text, QStringLiteral("JA1ABC JCC#1001"));

        // The act path: with no logger running, the bridge offers to start it.
        QTest::mouseDClick(&map7->map(), Qt::LeftButton, {}, map7->map().labels()[0].box.center().toPoint());
        // The act runs only after the double-click time. The desktop must record exactly one
        // yes/no question, and it offers to start the logger.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        const auto offers = desktop.callsOf(QStringLiteral("AskYesNo"));
        ASSERT_EQ(offers.size(), 1);
        EXPECT_TRUE(offers[0].text.startsWith(QStringLiteral("Turbo HAMLOG/Winが起動していません")));

        // Closing the main window ends the program. The maps closed with it stay in the settings.
        window.close();
    }
    // A fresh context on the same directory reads the settings as the next start would.
    AppContext again(dir.path());
    const QList<MapState> kept = readMapStates(again.ini);
    ASSERT_EQ(kept.size(), 3) << "maps closed by the program's end are kept";
    EXPECT_EQ(kept[1].band, band7);
    EXPECT_DOUBLE_EQ(kept[1].centreKHz, 7012);
    EXPECT_TRUE(kept[2].followRig);
}
