// Where windows go on a screen: wholly inside its free area with room for the frame, stepped away
// from each other when opened without a stored place. Rectangles as a 1366x768 screen with a
// 28-pixel panel at the top gives them.
#include "platform/desktop/ScreenPlace.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPoint>

using namespace qolt;

namespace {

const QRect kArea(0, 28, 1366, 740); // a 1366x768 screen less a desktop panel at the top

// The whole window, frame and title bar included, lies in the area.
bool wholly(const QRect &place, const QRect &area)
{
    return area.contains(QRect(place.topLeft(), place.size() + kWindowFrame));
}

} // namespace

TEST(ScreenPlace, StoredPlacesComeWhollyOntoTheScreen)
{
    struct Case {
        const char *what;
        QRect place;
        QRect want;
    };
    const Case cases[] = {
        { "inside: kept", QRect(100, 100, 600, 400), QRect(100, 100, 600, 400) },
        // The alert settings window was 908 pixels tall.
        { "taller than the screen: as tall as it goes", QRect(100, 100, 500, 908),
            QRect(100, 28, 500, 740 - kWindowFrame.height()) },
        { "below the bottom edge: moved up", QRect(200, 600, 640, 480),
            QRect(200, 768 - 480 - kWindowFrame.height(), 640, 480) },
        { "off to the right: moved left", QRect(1300, 100, 400, 300),
            QRect(1366 - 400 - kWindowFrame.width(), 100, 400, 300) },
        { "above and left of the screen: into the corner", QRect(-500, -40, 300, 200),
            QRect(0, 28, 300, 200) },
        { "on a second screen that is gone", QRect(3000, 1200, 800, 600),
            QRect(1366 - 800 - kWindowFrame.width(), 768 - 600 - kWindowFrame.height(), 800, 600) },
        { "wider and taller than the screen: the whole area", QRect(0, 0, 1920, 1080),
            QRect(0, 28, 1366 - kWindowFrame.width(), 740 - kWindowFrame.height()) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect fitted = fitInto(c.place, kArea);
        EXPECT_EQ(fitted, c.want);
        EXPECT_TRUE(wholly(fitted, kArea));
    }
}

TEST(ScreenPlace, WindowsWithoutAStoredPlaceOpenSteppedApartAndOnTheScreen)
{
    // The six board, monitor and chat windows, 749 by 478 pixels each.
    const QSize board(749, 478);
    QList<QPoint> corners;
    for (int slot = 0; slot < 6; ++slot) {
        const QRect place = staggeredPlace(board, kArea, slot);
        EXPECT_TRUE(wholly(place, kArea)) << slot;
        EXPECT_EQ(place.size(), board);
        EXPECT_FALSE(corners.contains(place.topLeft())) << slot;
        corners << place.topLeft();
    }
    EXPECT_EQ(corners.first(), kArea.topLeft());

    // More windows than steps fit: they start over at the corner rather than leave the screen.
    const QSize tall(600, 700);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(wholly(staggeredPlace(tall, kArea, slot), kArea)) << slot;
    EXPECT_EQ(staggeredPlace(tall, kArea, 1).topLeft(), kArea.topLeft());
}
