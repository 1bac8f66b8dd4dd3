/*
 * Tests the viewer windows and the Browser they use. Each fixture test builds an AppContext on a
 * fresh temporary folder, and points its outside sites at a local port where nothing listens, so
 * any page a test loads is a local HTML file written by page(). The tests cover window captions
 * and menu bars, positions stored in the ini in twips, placement of windows with no usable stored
 * place, the address box, and the order of the Browser's navigation events.
 */
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/ScreenPlace.h"
#include "platform/desktop/Twips.h"
#include "windows/viewers/ViewBeacon.h"
#include "windows/viewers/ViewClusIn.h"
#include "windows/viewers/ViewDenriso.h"
#include "windows/viewers/ViewQSOdata.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

using namespace qolt;

namespace {

class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // AppContext takes the folder's path, so the folder must exist before the context is
        // built.
        ASSERT_TRUE(dir.isValid());
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    }
    // Writes a one-line page whose title is the given text and returns its file URL; the tests
    // navigate to it and wait for the caption to take that title.
    QString page(const QString &name, const QString &title)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("<html><head><title>%1</title></head><body>x</body></html>").arg(title).toUtf8());
        return QUrl::fromLocalFile(path).toString();
    }
    QString stored(const QString &section, const QString &key)
    {
        // The section name is passed as the default, so a key that was never written reads back as
        // its own section name; the last check of the position test relies on this.
        return context->ini.read(section, key, section);
    }
    void store(const QString &section, const QString &key, const QString &value)
    {
        context->ini.write(section, key, value);
    }

    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
};

// Gives one "objectName=text" entry per top-level menu-bar action, in bar order, so both the names
// and the captions are compared.
QStringList menuNames(QMainWindow &w)
{
    QStringList names;
    for (QAction *a : w.menuBar()->actions())
        names << a->objectName() + QLatin1Char('=') + a->text();
    return names;
}

} // namespace

TEST_F(ViewerTest, CaptionsMenusAndPositionKeys)
{
    ViewQSOdata log(*context);
    ViewBeacon beacon(*context);
    ViewDenriso general(*context);
    ViewClusIn cluster(*context);
    EXPECT_EQ(log.windowTitle(), QStringLiteral("DX Log Search"));
    EXPECT_EQ(beacon.windowTitle(), QStringLiteral("50MHz ビーコン"));
    EXPECT_EQ(cluster.windowTitle(), QStringLiteral("Send DX Spot"));
    EXPECT_EQ(menuNames(log),
        (QStringList { QStringLiteral("closeLOG=閉じる"), QStringLiteral("GOBACK=戻る"),
            QStringLiteral("GOFOWARD=進む"), QStringLiteral("GOSERCH=検索"), QStringLiteral("GoHome=Home"),
            QStringLiteral("PNGsave=画像データ保存") }));
    EXPECT_EQ(menuNames(beacon), QStringList { QStringLiteral("end=閉じる") });
    EXPECT_EQ(menuNames(cluster), QStringList { QStringLiteral("end=閉じる") });
}

// The stored values and the expected pixels imply 15 twips per pixel: Left 900 and Top 600 give
// (60, 40), and Width 6000 and Height 4500 give 400 by 300.
TEST_F(ViewerTest, PositionIsStoredInTwipsAndOffScreenPlacesFallBack)
{
    // Expressed in twips so that a stored Left equal to it puts the beacon's left edge at the
    // screen's right edge.
    const int screenWidth = toTwips(QGuiApplication::primaryScreen()->geometry().width());
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSTop"), QStringLiteral("600"));
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSLeft"), QStringLiteral("900"));
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSWidth"), QStringLiteral("6000"));
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSHeight"), QStringLiteral("4500"));
    store(QStringLiteral("VIEWBeaPOS"), QStringLiteral("VIEWBeaPOSTop"), QStringLiteral("300"));
    store(QStringLiteral("VIEWBeaPOS"), QStringLiteral("VIEWBeaPOSLeft"), QString::number(screenWidth));

    QPointer<ViewDenriso> general = new ViewDenriso(*context);
    EXPECT_EQ(general->pos(), QPoint(60, 40));
    EXPECT_EQ(general->size(), QSize(400, 300));
    general->show();
    general->move(30, 45);
    general->close(); // unloads and writes the keys
    // Runs the deleteLater that close posts, so the window is gone, and its keys written, before
    // the ini is read; the null QPointer proves the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(general.isNull());
    // The move to (30, 45) is stored as 45 × 15 = 675 and 30 × 15 = 450, while the unchanged width
    // stays 6000.
    EXPECT_EQ(stored(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSTop")), QStringLiteral("675"));
    EXPECT_EQ(stored(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSLeft")), QStringLiteral("450"));
    EXPECT_EQ(
        stored(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSWidth")), QStringLiteral("6000"));

    // A left at the screen's width is off the screen: the default placement.
    QPointer<ViewBeacon> beacon = new ViewBeacon(*context);
    // The stored Left is rejected, so both coordinates come from the defaults, not only the left
    // one.
    EXPECT_EQ(
        beacon->pos(), QPoint(toPixels(ViewerWindow::kDefaultLeft), toPixels(ViewerWindow::kDefaultTop)));
    beacon->show();
    // The "end" menu action takes the same closing path as close(), so the beacon's keys are also
    // written on the way out.
    beacon->menuBar()->findChild<QAction *>(QStringLiteral("end"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(beacon.isNull());
    // The default placement it fell back to is what gets stored, replacing the off-screen value.
    EXPECT_EQ(stored(QStringLiteral("VIEWBeaPOS"), QStringLiteral("VIEWBeaPOSLeft")),
        QString::number(ViewerWindow::kDefaultLeft));
    // Only top and left are kept for this window.
    EXPECT_EQ(stored(QStringLiteral("VIEWBeaPOS"), QStringLiteral("VIEWBeaPOSWidth")),
        QStringLiteral("VIEWBeaPOS"));
}

// The board, monitor and viewer windows all opened at one place: now each window opened without a
// stored place steps away from the windows already shown, and all stay wholly on the screen.
TEST_F(ViewerTest, WindowsWithoutAStoredPlaceOpenApartAndOnTheScreen)
{
    // availableGeometry leaves out panels and docks, so "on the screen" here means the usable
    // area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<std::unique_ptr<ViewerWindow>> windows;
    QList<QPoint> corners;
    for (int i = 0; i < 3; ++i) {
        // Alternates a ViewDenriso, a ViewBeacon and a ViewDenriso, so two windows of the same
        // class must still open apart.
        windows.push_back(i % 2 ? std::unique_ptr<ViewerWindow>(new ViewBeacon(*context))
                                : std::unique_ptr<ViewerWindow>(new ViewDenriso(*context)));
        ViewerWindow &w = *windows.back();
        // kWindowFrame is added so that the frame around the client area must also fit inside the
        // area.
        EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + kWindowFrame))) << i;
        // Each new corner is compared with the corners of all windows already shown, not only with
        // the previous one.
        EXPECT_FALSE(corners.contains(w.pos())) << i;
        corners << w.pos();
        w.show();
    }
    // A stored place partly below the screen is moved up onto it.
    windows.clear();
    // A top 100 pixels above the bottom of the area would leave a taller window hanging below it.
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSTop"),
        QString::number(toTwips(area.height() - 100)));
    store(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSLeft"), QStringLiteral("300"));
    ViewDenriso low(*context);
    EXPECT_TRUE(area.contains(QRect(low.pos(), low.size() + kWindowFrame)));
    // Only the top is corrected; the stored left of 300 twips is kept, which is 20 pixels.
    EXPECT_EQ(low.x(), toPixels(300));
}

TEST_F(ViewerTest, AddressBoxListsIonospherePagesAndFollowsNavigation)
{
    ViewDenriso general(*context);
    QComboBox *box = general.addressBox();
    // Exactly two entries are expected, the ionosphere page first, and it is the one selected at
    // the start.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), context->sites.ionosphere());
    EXPECT_EQ(box->itemText(1), context->sites.ionogram());
    EXPECT_EQ(box->currentText(), context->sites.ionosphere());
    // The label is found by object name and read through its "text" property, so the check does
    // not depend on the label's widget class.
    EXPECT_EQ(general.findChild<QWidget *>(QStringLiteral("Label1"))->property("text").toString(),
        QStringLiteral("アドレス→"));

    // A completed page puts its address in the box and its title in the caption.
    const QString url = page(QStringLiteral("map.html"), QStringLiteral("地図のページ"));
    // Loading is asynchronous, so the caption is polled for up to 20 seconds.
    general.Navigate(url);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return general.windowTitle() == QStringLiteral("地図のページ"); }, 20000));
    EXPECT_EQ(box->currentText(), url);

    // Typing alone goes nowhere; choosing an entry goes to its trimmed text.
    QSignalSpy before(&general.browser(), &Browser::BeforeNavigate);
    box->setEditText(QStringLiteral("http://127.0.0.1:9/typed"));
    // Gives any navigation queued by the edit time to start before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(before.count(), 0);
    // The file URL is padded with two spaces on each side, so the navigation only succeeds if the
    // chosen text is trimmed.
    box->setItemText(1,
        QStringLiteral("  ") + page(QStringLiteral("iono.html"), QStringLiteral("イオノグラム"))
            + QStringLiteral("  "));
    // Emitted directly, as when the user picks entry 1 from the list.
    emit box->activated(1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return general.windowTitle() == QStringLiteral("イオノグラム"); }, 20000));
    // After the load, the box shows the plain file URL, without the padding.
    EXPECT_EQ(box->currentText(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("iono.html"))).toString());
}

TEST_F(ViewerTest, LogSearchCaptionFollowsThePageTitle)
{
    ViewQSOdata log(*context);
    log.Navigate(page(QStringLiteral("log.html"), QStringLiteral("Log search")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.windowTitle() == QStringLiteral("Log search"); }, 20000));
}

// Stands alone, without the fixture: a bare Browser is given a plain file path, and the events it
// reports are recorded in order.
TEST(BrowserTest, ReportsCompleteTitleAndErrorsInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>A page</title></head><body>a</body></html>");
    file.close();

    Browser browser;
    QStringList events;
    QObject::connect(
        &browser, &Browser::BeforeNavigate, [&](const QString &) { events << QStringLiteral("before"); });
    QObject::connect(
        &browser, &Browser::NavigateComplete, [&](const QString &) { events << QStringLiteral("navigate"); });
    QObject::connect(
        &browser, &Browser::DocumentComplete, [&](const QString &) { events << QStringLiteral("complete"); });
    QSignalSpy titles(&browser, &Browser::TitleChange);
    QSignalSpy errors(&browser, &Browser::NavigateError);

    browser.Navigate(path);
    // Busy is already true when Navigate returns, before any event has been processed.
    EXPECT_TRUE(browser.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains(QStringLiteral("complete")); }, 20000));
    EXPECT_FALSE(browser.Busy());
    EXPECT_EQ(events,
        (QStringList { QStringLiteral("before"), QStringLiteral("navigate"), QStringLiteral("complete") }));
    // Navigate was given a plain path, but the location is reported as the file URL.
    EXPECT_EQ(browser.LocationURL(), QUrl::fromLocalFile(path).toString());
    // The title may arrive after DocumentComplete, so it is awaited separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.LocationName() == QStringLiteral("A page"); }, 5000));
    EXPECT_GE(titles.count(), 1);

    // Nothing listens on this port: the load fails with an error number and no document.
    events.clear();
    // The comment's refused connection should end in NavigateError, with no DocumentComplete.
    browser.Navigate(QStringLiteral("http://127.0.0.1:9/none.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() == 1; }, 20000));
    EXPECT_FALSE(events.contains(QStringLiteral("complete")));
    // The error number is the second argument of NavigateError.
    EXPECT_NE(errors[0][1].toInt(), 0);
    EXPECT_FALSE(browser.Busy());
}
