// The alert center in the real main window against the site simulator: scans with hits fill the
// alert history and the status-bar count until acknowledged, a repeat is held back and marked, a
// wait-list edit saved by the editor is matched by the next scan, a filtered band leaves the grid
// (and, with the switch, alerts no more), the pause holds the view while alerts go on, and the
// single criterion typed in the alert settings window survives a restart.
#include "app/Program.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "alerting/center/AlertCenter.h"
#include "model/AppContext.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/alerts/AlertCenterSwitches.h"
#include "windows/alerts/AlertHistoryWindow.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/alerts/WaitListEditor.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/GridFilterBar.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/sub/frmSubWindowin.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace qolt;

namespace {

QJsonObject spot(const QString &call, const QString &freq = QStringLiteral("7023.5"))
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", freq }, { "call", call },
        { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" }, { "mode", "CW" },
        { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

template <typename T> T *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return qobject_cast<T *>(w);
    return nullptr;
}

class AlertCenterWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        newContext();
        store("LastURL", "LastURL", "6");
        store("JClustcfg", "LastURL", sim.url(QStringLiteral("/jcluster/spot25.html")));
        store("MailConfig", "JC", "1");
        store("MailConfig", "Chkout", "Off");
    }
    void newContext()
    {
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(sim.baseUrl());
    }
    void store(const char *section, const char *key, const QString &value)
    {
        context->ini.write(QLatin1String(section), QLatin1String(key), value);
    }
    void waitList(const QByteArray &bytes)
    {
        QFile list(context->homeFile(QStringLiteral("MachiList.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(bytes);
    }
    frmBrowser &start()
    {
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList {});
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
        return *window;
    }
    bool waitForPage()
    {
        bool done = false;
        auto connection
            = QObject::connect(&window->pages(), &SourcePages::pageDispatched, [&] { done = true; });
        const bool ok = QTest::qWaitFor([&] { return done; }, 20000);
        QObject::disconnect(connection);
        return ok;
    }
    // New spots on the J-Cluster page, then a reload that brings them.
    bool arrive(const QJsonArray &spots)
    {
        if (sim.addSpots(QStringLiteral("jcluster"), spots) <= 0)
            return false;
        window->menu(MenuItem::reload)->trigger();
        return waitForPage();
    }
    QString historyCalls()
    {
        QStringList calls;
        for (const AlertHistoryEntry &e : window->alertCenter().history().entries())
            calls << e.call + (e.repeat ? QStringLiteral("(repeat)") : QString());
        return calls.join(u' ');
    }

    SiteSim sim;
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

TEST_F(AlertCenterWindowTest, ScansWithHitsAreKeptUnacknowledgedAndRepeatsHeldBack)
{
    store("MailConfig", "ListChk", "1");
    store("AlertCenter", "HoldRepeats", "1");
    waitList("\"\",\"JA9\",\"\",\"\"\r\n");
    frmBrowser &w = start();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(w.alertWindows().alertCountPanel()->text(), QStringLiteral("未確認アラート 0"));

    for (const char *call : { "JA9AAA", "JA9BBB", "JA9CCC" })
        ASSERT_TRUE(arrive({ spot(QLatin1String(call)) }));
    EXPECT_EQ(historyCalls(), QStringLiteral("JA9AAA JA9BBB JA9CCC"));
    EXPECT_EQ(w.alertWindows().alertCountPanel()->text(), QStringLiteral("未確認アラート 3"));

    // The panel opens the history: newest at the top, unacknowledged in bold.
    w.alertWindows().alertCountPanel()->click();
    AlertHistoryWindow *history = topLevel<AlertHistoryWindow>("AlertHistory");
    ASSERT_NE(history, nullptr);
    QAbstractItemModel *rows = history->table()->model();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->index(0, 3).data().toString(), u"JA9CCC");
    EXPECT_EQ(rows->index(0, 1).data().toString(), u"JCLUSTER");
    EXPECT_EQ(rows->index(0, 4).data().toString(), u"7.0235");
    EXPECT_EQ(rows->index(0, 8).data().toString(), u",JA9,,");
    EXPECT_TRUE(rows->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    history->table()->selectRow(2);
    history->findChild<QPushButton *>(QStringLiteral("Acknowledge"))->click();
    EXPECT_FALSE(rows->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(w.alertWindows().alertCountPanel()->text(), QStringLiteral("未確認アラート 2"));
    history->findChild<QPushButton *>(QStringLiteral("AcknowledgeAll"))->click();
    EXPECT_EQ(w.alertWindows().alertCountPanel()->text(), QStringLiteral("未確認アラート 0"));

    // The same call on the same band within ten minutes: held back, kept and marked.
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9AAA"), QStringLiteral("7011.0")) }));
    EXPECT_TRUE(context->alert.AlertText.isEmpty()) << qPrintable(context->alert.AlertText);
    EXPECT_EQ(historyCalls(), QStringLiteral("JA9AAA JA9BBB JA9CCC JA9AAA(repeat)"));
    EXPECT_EQ(rows->index(0, 9).data().toString(), u"重複");
}

TEST_F(AlertCenterWindowTest, AnEditSavedByTheEditorIsMatchedByTheNextScan)
{
    store("MailConfig", "ListChk", "1");
    waitList("7,\"JA9QQQ\",,\r\n");
    frmBrowser &w = start();
    ASSERT_TRUE(waitForPage());

    w.menu(MenuItem::machiEditor)->trigger();
    WaitListEditor *editor = topLevel<WaitListEditor>("WaitListEditor");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->table()->rowCount(), 1);
    editor->findChild<QPushButton *>(QStringLiteral("Add"))->click();
    editor->table()->item(1, 1)->setText(QStringLiteral("JA7NEW"));
    editor->table()->item(1, 3)->setText(QStringLiteral("100"));
    // A three-character code never matches, and the editor says so.
    EXPECT_TRUE(editor->table()->item(1, 4)->text().contains(QStringLiteral("3文字のコードは一致しません")));
    editor->table()->item(1, 3)->setText(QString());
    EXPECT_TRUE(editor->table()->item(1, 4)->text().isEmpty());
    ASSERT_TRUE(editor->save());
    QFile saved(context->homeFile(QStringLiteral("MachiList.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("7,\"JA9QQQ\",,\r\n,JA7NEW,,\r\n"));

    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA7NEW")), spot(QStringLiteral("JA6OLD")) }));
    EXPECT_TRUE(context->alert.AlertText.contains(u"JA7NEW")) << qPrintable(context->alert.AlertText);
    EXPECT_FALSE(context->alert.AlertText.contains(u"JA6OLD"));

    // The preview names the rows of the grid on screen each record matches.
    editor->findChild<QPushButton *>(QStringLiteral("PreviewButton"))->click();
    const QString preview = editor->preview()->toPlainText();
    EXPECT_TRUE(preview.contains(QStringLiteral("2 行目 [JCLUSTER] 12:34 JA7NEW 7.0235")))
        << qPrintable(preview);
    EXPECT_FALSE(preview.contains(u"JA6OLD"));
}

TEST_F(AlertCenterWindowTest, AFilteredBandLeavesTheGridAndWithTheSwitchAlertsNoMore)
{
    store("MailConfig", "ListChk", "1");
    waitList("7,,,\r\n");
    frmBrowser &w = start();
    ASSERT_TRUE(waitForPage());
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9AAA")), spot(QStringLiteral("JA9BBB"), "14025.0") }));

    w.menu(MenuItem::gridFilter)->trigger();
    GridFilterBar *bar = w.alertWindows().gridFilterBar();
    ASSERT_TRUE(bar->isVisible());
    bar->bandToggle(QStringLiteral("7"))->trigger(); // released: 7 MHz hidden
    SpotGridView *view = w.MSFlexGrid1();
    const SpotGrid &grid = w.grid();
    int hidden = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        const bool on7 = grid.TextMatrix(r, 1).startsWith(u'7');
        EXPECT_EQ(view->isRowHidden(r - 1), on7) << r << " " << qPrintable(grid.TextMatrix(r, 1));
        hidden += on7 ? 1 : 0;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(context->ini.read(QStringLiteral("GridFilter"), QStringLiteral("Main")), u"7|");

    // Hidden, still scanned.
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9CCC")) }));
    EXPECT_TRUE(context->alert.AlertText.contains(u"JA9CCC"));
    EXPECT_TRUE(view->isRowHidden(0));

    // "Filtered spots do not alert", chosen in the alert settings window.
    w.menu(MenuItem::setMAIL)->trigger();
    MAILcfg *settings = topLevel<MAILcfg>("MAILcfg");
    ASSERT_NE(settings, nullptr);
    settings->findChild<QCheckBox *>(QStringLiteral("FilteredNoAlert"))->click();
    settings->close();
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9DDD")) }));
    EXPECT_TRUE(context->alert.AlertText.isEmpty()) << qPrintable(context->alert.AlertText);
    EXPECT_FALSE(historyCalls().contains(u"JA9DDD"));

    // Paused, the view holds still while spots go on arriving and alerting.
    bar->bandToggle(QStringLiteral("7"))->trigger();
    bar->pauseToggle()->trigger();
    const QString top = view->model()->index(0, 2).data().toString();
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9EEE")) }));
    EXPECT_EQ(grid.TextMatrix(1, 2), u"JA9EEE");
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), top);
    EXPECT_TRUE(context->alert.AlertText.contains(u"JA9EEE"));
    bar->pauseToggle()->trigger();
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), u"JA9EEE");
}

// The sub-windows', the board's and the cluster's grids each carry a filter and pause of their
// own: a released band leaves the view while the grid keeps its rows, the filter is kept under the
// grid's own key, and with "filtered spots do not alert" the grid's hidden spots alert no more.
TEST_F(AlertCenterWindowTest, EveryOtherGridHidesItsOwnBandsAndWithTheSwitchTheyDoNotAlert)
{
    store("tgURL", "JX2BBBs", sim.url(QStringLiteral("/qrvboard/board.cgi")));
    frmBrowser &w = start();
    ASSERT_TRUE(waitForPage());
    struct Shown {
        GridFilterPart *part = nullptr;
        SpotGridView *view = nullptr;
    };
    struct Case {
        const char *iniKey, *sourceKey;
        std::function<Shown()> open;
    };
    const auto subWindow = [&](bool dx, SubGrid which) {
        (dx ? w.menu(MenuItem::subWinDXIN) : w.menu(MenuItem::subWin_IN))->trigger();
        SubWindowFrame *sub
            = dx ? static_cast<SubWindowFrame *>(w.windows().subWindow()) : w.windows().subWindowIn();
        return sub ? Shown { &sub->gridFilter(which),
            which == SubGrid::Upper ? sub->MSFlexGrid3() : sub->MSFlexGrid4() }
                   : Shown {};
    };
    const Case cases[] = {
        { "frmSubWindowUpper", "JCLUSTER1", [&] { return subWindow(true, SubGrid::Upper); } },
        { "frmSubWindowLower", "DXSCAPE2", [&] { return subWindow(true, SubGrid::Lower); } },
        { "frmSubWindowinUpper", "CWIDO2", [&] { return subWindow(false, SubGrid::Upper); } },
        { "frmSubWindowinLower", "IN144M2", [&] { return subWindow(false, SubGrid::Lower); } },
        { "QrvBoard", "BBB",
            [&] {
                w.menu(MenuItem::jx2bbb)->trigger();
                OnajimiURL *board = w.boards().onajimiURL();
                return board ? Shown { &board->gridFilter(), board->MSFlexGrid1() } : Shown {};
            } },
        { "Cluster", "CLUSTER",
            [&] {
                w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button7"))->trigger();
                return Shown { &w.cluster().gridFilter(), w.cluster().gridView() };
            } },
    };
    AlertCenter &center = w.alertCenter();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iniKey);
        center.setFilteredNoAlert(false);
        const Shown shown = c.open();
        ASSERT_NE(shown.part, nullptr);
        // Hidden until chosen; the toggle shows the grid's own toolbar.
        EXPECT_FALSE(shown.part->bar()->isVisible());
        shown.part->toggle()->trigger();
        ASSERT_TRUE(shown.part->bar()->isVisible());

        SpotGrid &grid = shown.view->grid();
        grid.setRows(4);
        const char *freqs[] = { "7.0235", "14.025", "7.010" };
        for (int r = 1; r <= 3; ++r)
            grid.setTextMatrix(r, 1, QLatin1String(freqs[r - 1]));
        shown.part->bar()->bandToggle(QStringLiteral("7"))->trigger(); // released: 7 MHz hidden
        EXPECT_TRUE(shown.view->isRowHidden(0));
        EXPECT_FALSE(shown.view->isRowHidden(1));
        EXPECT_TRUE(shown.view->isRowHidden(2));
        EXPECT_EQ(grid.Rows(), 4);
        EXPECT_EQ(grid.TextMatrix(3, 1), u"7.010");
        EXPECT_EQ(context->ini.read(QStringLiteral("GridFilter"), QLatin1String(c.iniKey)), u"7|");

        // Through the alert center every scan reports to: hidden, still an alert ...
        AlertHit hit;
        hit.sourceKey = QLatin1String(c.sourceKey);
        hit.call = QStringLiteral("JA9") + QLatin1String(c.sourceKey); // a call of its own per grid
        hit.frequency = QStringLiteral("7.0235");
        EXPECT_TRUE(center.admit(hit));
        // ... and none with the switch, while a shown band still alerts.
        center.setFilteredNoAlert(true);
        hit.call += u'X';
        EXPECT_FALSE(center.admit(hit));
        hit.frequency = QStringLiteral("14.025");
        EXPECT_TRUE(center.admit(hit));
    }
    // Each grid kept its own filter; the main grid's is untouched.
    EXPECT_TRUE(context->ini.read(QStringLiteral("GridFilter"), QStringLiteral("Main")).isEmpty());
}

// Paused, a sub-window's grid holds its view still while the grid goes on filling.
TEST_F(AlertCenterWindowTest, APausedSubWindowGridHoldsItsViewStill)
{
    frmBrowser &w = start();
    ASSERT_TRUE(waitForPage());
    w.menu(MenuItem::subWinDXIN)->trigger();
    frmSubWindow *sub = w.windows().subWindow();
    ASSERT_NE(sub, nullptr);
    GridFilterPart &part = sub->gridFilter(SubGrid::Lower);
    SpotGridView *view = sub->MSFlexGrid4();
    SpotGrid &grid = sub->grid(SubGrid::Lower);
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("14.025"));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1OLD"));
    part.toggle()->trigger();
    part.bar()->pauseToggle()->trigger();
    ASSERT_TRUE(view->isPaused());
    grid.setTextMatrix(1, 2, QStringLiteral("JA1NEW"));
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), u"JA1OLD");
    EXPECT_EQ(view->shownGrid().TextMatrix(1, 2), u"JA1OLD");

    // Hiding the toolbar lets go of the pause.
    part.toggle()->trigger();
    EXPECT_FALSE(view->isPaused());
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), u"JA1NEW");
}

TEST_F(AlertCenterWindowTest, TheSingleCriterionTypedSurvivesARestart)
{
    store("MailConfig", "ListChk", "0");
    {
        frmBrowser &w = start();
        ASSERT_TRUE(waitForPage());
        w.menu(MenuItem::setMAIL)->trigger();
        MAILcfg *settings = topLevel<MAILcfg>("MAILcfg");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->findChild<QLabel *>(QStringLiteral("CriteriaInForce"))->text(),
            AlertCenterSwitches::criterionInForce());
        QTest::keyClicks(settings->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("ja9"));
        settings->close();
        window->close();
        window.reset();
    }
    newContext();
    start();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(context->alert.AlertCall, u"JA9");
    ASSERT_TRUE(arrive({ spot(QStringLiteral("JA9QQQ")), spot(QStringLiteral("JA8RRR")) }));
    EXPECT_TRUE(context->alert.AlertText.contains(u"JA9QQQ")) << qPrintable(context->alert.AlertText);
    EXPECT_FALSE(context->alert.AlertText.contains(u"JA8RRR"));
}

} // namespace
