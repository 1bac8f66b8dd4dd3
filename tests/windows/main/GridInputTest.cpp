// The mouse on the main window's spot grid, with real events on the real window against the site
// simulator: a reload waits while the user holds or has just clicked the grid, so a double click
// hands over the spot the user saw; rows without a call hand over nothing; the DXSCAPE header
// switches the time column between UTC and Japan time; the right button shows a cell in lower case
// while it is down.
#include "app/Program.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "core/SubWindowRules.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/SpotGridView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

using namespace qolt;

namespace {

class GridInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(sim.baseUrl());
    }
    frmBrowser &start(const QString &source, const QString &jclusterPage = {})
    {
        context->ini.write(QStringLiteral("LastURL"), QStringLiteral("LastURL"), source);
        if (!jclusterPage.isEmpty())
            context->ini.write(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(jclusterPage));
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList {});
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
        return *window;
    }
    bool waitForPage(int timeoutMs = 20000)
    {
        bool done = false;
        auto connection
            = QObject::connect(&window->pages(), &SourcePages::pageDispatched, [&] { done = true; });
        const bool ok = QTest::qWaitFor([&] { return done; }, timeoutMs);
        QObject::disconnect(connection);
        return ok;
    }
    int requestsTo(const QString &path)
    {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.path == path ? 1 : 0;
        return n;
    }
    QPoint cellCentre(int row, int col) const
    {
        SpotGridView *view = window->MSFlexGrid1();
        return view->visualRect(view->model()->index(row - 1, col)).center();
    }

    SiteSim sim;
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

constexpr int kCallCol = 2;

} // namespace

TEST_F(GridInputTest, AReloadWaitsForTheMouseSoADoubleClickHandsOverTheSpotSeen)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"));
    ASSERT_TRUE(waitForPage());
    SpotGrid &grid = w.grid();
    QWidget *viewport = w.MSFlexGrid1()->viewport();
    const QString seen = grid.TextMatrix(2, kCallCol);
    ASSERT_FALSE(seen.isEmpty());

    // The button goes down on row 2; new spots come in with a reload meanwhile.
    QTest::mousePress(viewport, Qt::LeftButton, {}, cellCentre(2, kCallCol));
    ASSERT_GT(sim.addSpots(QStringLiteral("jcluster"), 3), 0);
    const QString page = QUrl(context->main.CurrentURL).path();
    const int before = requestsTo(page);
    w.menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(page) >= before + 2; }, 20000));
    QTest::qWait(500);
    EXPECT_EQ(grid.TextMatrix(2, kCallCol), seen) << "refilled under the pressed button";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cellCentre(2, kCallCol));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(2, kCallCol));
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.TextMatrix(grid.RowSel(), kCallCol), seen) << "the double click met another spot";

    // Once the mouse has let go, the page comes in.
    ASSERT_TRUE(waitForPage(5000));
    EXPECT_EQ(grid.TextMatrix(5, kCallCol), seen);
}

TEST_F(GridInputTest, ARowWithoutACallHandsNothingToTheLogger)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"));
    ASSERT_TRUE(waitForPage());
    QWidget *viewport = w.MSFlexGrid1()->viewport();
    // The administrator's announcement row has no call.
    w.grid().setTextMatrix(3, kCallCol, QString());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(3, kCallCol));
    QTest::qWait(200);
    EXPECT_TRUE(desktop.calls.isEmpty()) << qPrintable(desktop.calls.first().kind);

    // A spot row does reach the bridge (here: it looks for the logger and says so).
    QTest::qWait(1100);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(4, kCallCol));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.calls.isEmpty(); }, 3000));
}

TEST_F(GridInputTest, TheDxscapeHeaderSwitchesTimesAndTheRightButtonShowsLowerCase)
{
    struct Case {
        const char *source;
        bool toggles;
    };
    for (const Case &c : { Case { "1", true }, Case { "2", false }, Case { "6", false } }) {
        SCOPED_TRACE(c.source);
        window.reset();
        frmBrowser &w = start(QLatin1String(c.source), QStringLiteral("/jcluster/spot25.html"));
        ASSERT_TRUE(waitForPage());
        SpotGrid &grid = w.grid();
        const QString utc = grid.TextMatrix(1, 0);
        ASSERT_FALSE(utc.isEmpty());
        QHeaderView *header = w.MSFlexGrid1()->horizontalHeader();
        const QPoint onHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        if (c.toggles) {
            EXPECT_TRUE(utc.endsWith(u'Z')) << qPrintable(utc);
            EXPECT_EQ(grid.TextMatrix(1, 0), toggledTimeCell(utc));
            EXPECT_TRUE(grid.TextMatrix(1, 0).endsWith(u'J'));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        }
        EXPECT_EQ(grid.TextMatrix(1, 0), utc);
    }

    // The right button: lower case while pressed, upper case once released.
    SpotGrid &grid = window->grid();
    QWidget *viewport = window->MSFlexGrid1()->viewport();
    const QString call = grid.TextMatrix(1, kCallCol);
    ASSERT_NE(call, call.toLower());
    QTest::mousePress(viewport, Qt::RightButton, {}, cellCentre(1, kCallCol));
    EXPECT_EQ(grid.TextMatrix(1, kCallCol), call.toLower());
    QTest::mouseRelease(viewport, Qt::RightButton, {}, cellCentre(1, kCallCol));
    EXPECT_EQ(grid.TextMatrix(1, kCallCol), call.toUpper());
}

TEST_F(GridInputTest, AColumnDraggedWiderIsTheWidthSaved)
{
    frmBrowser &w = start(QStringLiteral("6"), QStringLiteral("/jcluster/spot25.html"));
    ASSERT_TRUE(waitForPage());
    w.show();
    QHeaderView *header = w.MSFlexGrid1()->horizontalHeader();
    const int col = 2;
    const int before = header->sectionSize(col);
    const int edge = header->sectionViewportPosition(col) + before - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
    ASSERT_EQ(header->sectionSize(col), before + 40);

    // goTOP saves the widths as they are on the screen.
    w.menu(MenuItem::goTOP)->trigger();
    EXPECT_EQ(context->ini.read(QStringLiteral("JClustcfg"), QStringLiteral("2ColWidth")),
        QString::number(toTwips(before + 40)));
}
