// The real main window in this process (where a test has to click, type or read a pop-up), with
// its own alert chain, the site simulator and the stand-ins as processes of their own on this
// test's private bus.
//
// Covered elsewhere and not repeated here: the import from the logger (Alt+R) and the CW-board
// and J-Cluster posts from the panel (tests/windows/main/frmBrowserWiringTest.cpp), every kind of
// post at the poster itself (tests/posting/SpotPosterTest.cpp), each source's change test and
// scan key (tests/windows/main/frmBrowserPagesTest.cpp).
#include "E2eHome.h"
#include "PeerProcess.h"
#include "app/Program.h"
#include "tests/support/MissingTool.h"

#include "../posting/FormFields.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/windows/main/frmBrowserTestAccess.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace qolt;
using namespace qolt::test;

namespace {

QJsonObject jclusterSpot(const QString &call, const QString &freq)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", freq }, { "call", call },
        { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" }, { "mode", "CW" },
        { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

class WindowRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
    }

    frmBrowser &start(const QString &source, const QStringList &commandLine = {}, int reloadMs = 0)
    {
        home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), source);
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(home.path());
        context->sites = OutsideServices(sim.baseUrl());
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), commandLine);
        window->Inet1().setRequestTimeout(3000);
        if (reloadMs > 0)
            frmBrowserTestAccess::setReloadInterval(*window, reloadMs);
        pages = 0;
        QObject::connect(&window->pages(), &SourcePages::pageDispatched, window.get(), [this] { ++pages; });
        window->Form_Load();
        return *window;
    }
    // Waits for the next finished page and its dispatch.
    bool nextPage(int timeoutMs = 20000)
    {
        const int seen = pages;
        return waitUntil([&] { return pages > seen; }, timeoutMs);
    }
    void startJCluster(const QStringList &commandLine = {})
    {
        home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"),
            sim.url(QStringLiteral("/jcluster/spot25.html")));
        start(QStringLiteral("6"), commandLine);
    }
    int requests(const QString &method, const QString &path) const
    {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == method && r.path == path ? 1 : 0;
        return n;
    }

    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
    int pages = 0;
};

// Closed windows delete themselves once the event loop they were closed from runs again; the
// test's code runs outside any loop, so it has them deleted here.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One event of a stand-in's log, short: "cd DWDATA TEXT CBDATA" or "keys KEYS".
// The alert pop-up: a top-level window of its own, not a child of the main window.
QOLTMSG *alertPopup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *popup = qobject_cast<QOLTMSG *>(w))
            return popup;
    return nullptr;
}

QStringList events(const PeerProcess &peer)
{
    QStringList out;
    for (const QJsonObject &e : peer.log()) {
        const QString kind = e.value(QStringLiteral("event")).toString();
        if (kind == u"copydata")
            out << QStringLiteral("cd %1 %2 %3")
                       .arg(e.value(QStringLiteral("dwData")).toInteger())
                       .arg(e.value(QStringLiteral("text")).toString())
                       .arg(e.value(QStringLiteral("cbData")).toInteger());
        else if (kind == u"keys")
            out << QStringLiteral("keys ") + e.value(QStringLiteral("keys")).toString();
    }
    return out;
}

} // namespace

// A 50 MHz board in the 60-second mode (a short interval here) reloads by its timer alone; a new
// entry that the wait list awaits raises the alert pop-up with its line, and the alert sound
// plays again after it ended, for as long as the pop-up is open.
TEST_F(WindowRoadTest, BoardInSixtySecondModeAlertsWithThePopupAndARepeatingSound)
{
    const QString wav = home.writeWav(QStringLiteral("alert.wav"));
    home.setIni(QStringLiteral("WWWTimer"), QStringLiteral("WWWTM60"), QStringLiteral("True"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("50M"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Sound"));
    home.setIni(QStringLiteral("WAVPOS"), QStringLiteral("SpecialSound"), wav);
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral(",JA7NEW,,") }));

    frmBrowser &w = start(QStringLiteral("4"), {}, 500);
    ASSERT_TRUE(nextPage());
    const QString board = QUrl(context->sites.board50()).path();
    ASSERT_TRUE(waitUntil([&] { return w.pages().reLoadTimer()->isActive(); }, 10000));
    ASSERT_TRUE(nextPage()) << "the board reloads by itself";
    EXPECT_EQ(alertPopup(), nullptr);

    ASSERT_GT(sim.addSpots(QStringLiteral("board50"),
                  QJsonArray { QJsonObject { { "call", "JA7NEW" }, { "freq", "50.150" },
                      { "code", "JCC 0701" }, { "remarks", "CQ" } } }),
        0);
    QOLTMSG *popup = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            popup = alertPopup();
            return popup && popup->isVisible();
        },
        15000));
    EXPECT_TRUE(popup->findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("JA7NEW 50.150")))
        << qPrintable(popup->findChild<QPlainTextEdit *>()->toPlainText());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("JA7NEW 50.150"));
    EXPECT_EQ(context->alert.AlertShowing, 1);
    EXPECT_EQ(context->alert.ScanBusy, 0);

    SoundPlayer &player = w.soundPlayer();
    EXPECT_EQ(player.SoundDevice(), wav);
    ASSERT_TRUE(waitUntil([&] { return player.SoundStatus(wav) == u"STOPPED"; }, 5000));
    EXPECT_TRUE(
        waitUntil([&] { return player.SoundStatus(wav) == u"PLAYING"; }, QOLTMSG::kReplayIntervalMs + 3000))
        << "played again while the pop-up is open";
    EXPECT_TRUE(popup->isVisible()) << "later reloads of the unchanged board leave it as it is";
    EXPECT_GT(requests(QStringLiteral("GET"), board), 4);
}

// With the wait list off, the criterion typed into the settings window (opened from setMAIL) is
// the one the next page is matched against; it is kept only under its own key, for the next start.
// Kind "Off" with "-LL" still logs.
TEST_F(WindowRoadTest, CriterionTypedInTheSettingsWindowAlertsOnTheNextPage)
{
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("0"));
    startJCluster({ QStringLiteral("-LL") });
    ASSERT_TRUE(nextPage());
    ASSERT_EQ(context->alert.LogMode, 2);

    window->menu(MenuItem::setMAIL)->trigger();
    QPointer<MAILcfg> settings = window->alertWindows().mailConfig();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    window->menu(MenuItem::setMAIL)->trigger();
    EXPECT_EQ(window->alertWindows().mailConfig(), settings.data()) << "one settings window at a time";
    auto *band = settings->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *call = settings->findChild<QLineEdit *>(QStringLiteral("Text2"));
    QTest::keyClicks(band, QStringLiteral("7"));
    QTest::keyClicks(call, QStringLiteral("ja1"));
    EXPECT_EQ(call->text(), QStringLiteral("JA1"));
    settings->findChild<QRadioButton *>(QStringLiteral("Option1_2"))->click(); // "off"
    settings->close();
    deleteClosedWindows();
    EXPECT_FALSE(settings);
    EXPECT_FALSE(window->alertWindows().mailConfig());
    EXPECT_EQ(context->alert.AlertKind, QStringLiteral("Off"));

    sim.addSpots(QStringLiteral("jcluster"),
        QJsonArray { jclusterSpot(QStringLiteral("JA1AAA"), QStringLiteral("7023.5")),
            jclusterSpot(QStringLiteral("JA2BBB"), QStringLiteral("7011.0")),
            jclusterSpot(QStringLiteral("JA1CCC"), QStringLiteral("14025.0")) });
    window->menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(nextPage());
    const QString alert = context->alert.AlertText;
    EXPECT_TRUE(alert.contains(QStringLiteral("JA1AAA 7.0235"))) << qPrintable(alert);
    EXPECT_FALSE(alert.contains(QStringLiteral("JA2BBB")));
    EXPECT_FALSE(alert.contains(QStringLiteral("JA1CCC")));
    EXPECT_EQ(alertPopup(), nullptr);
    EXPECT_TRUE(home.alertLog().contains(QStringLiteral("JST--> 12:34 JA1AAA 7.0235")))
        << qPrintable(home.alertLog());

    QFile ini(home.file(QStringLiteral("QOLT.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    EXPECT_EQ(stored.count("JA1"), 1);
    EXPECT_TRUE(stored.contains("Criterion=\"7,JA1,,\"")) << stored.constData();
    EXPECT_TRUE(stored.contains("Chkout=Off"));
}

// In wait-list mode, closing the settings window shows or hides panel 5 by the switch of the
// source shown; closing the main window closes the settings window too, which writes its settings.
TEST_F(WindowRoadTest, SettingsWindowRefreshesPanelFiveAndGoesWithTheMainWindow)
{
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("DXSC"), QStringLiteral("0"));
    frmBrowser &w = start(QStringLiteral("1"), { QStringLiteral("-L") });
    ASSERT_TRUE(nextPage());
    QLabel *panel5 = w.statusPanel(5);
    EXPECT_FALSE(panel5->isVisible());

    w.menu(MenuItem::setMAIL)->trigger();
    QPointer<MAILcfg> settings = w.alertWindows().mailConfig();
    ASSERT_TRUE(settings);
    settings->findChild<QCheckBox *>(QStringLiteral("Check5"))->click(); // DXSCAPE
    EXPECT_EQ(context->alert.DXSC, 1);
    EXPECT_FALSE(panel5->isVisible()) << "the panel follows when the window closes";
    settings->close();
    EXPECT_TRUE(panel5->isVisible());

    w.menu(MenuItem::setMAIL)->trigger();
    settings = w.alertWindows().mailConfig();
    ASSERT_TRUE(settings);
    settings->findChild<QCheckBox *>(QStringLiteral("Check5"))->click();
    EXPECT_EQ(context->alert.DXSC, 0);
    w.close();
    deleteClosedWindows();
    EXPECT_FALSE(settings);
    EXPECT_EQ(home.ini(QStringLiteral("MailConfig"), QStringLiteral("DXSC")), QStringLiteral("0"));
    window.reset(); // and the window's own end leaves nothing behind
}

// A double click on a row the page brought hands the spot to the logger stand-in: call,
// frequency in MHz, QTH and mode as fields, the keys that enter them, then the code.
TEST_F(WindowRoadTest, DoubleClickOnAPageRowHandsTheSpotToTheLogger)
{
#ifndef QOLT_HAMLOG_DIR
    QOLT_SKIP_WITHOUT_TOOL("no logger program files (mingw-w64 tools)");
#else
    const QString program = QStringLiteral(QOLT_HAMLOG_DIR "/hamlog503/HAMLOGW.EXE");
    if (!QFile::exists(program))
        QOLT_SKIP_WITHOUT_TOOL("no logger program files (mingw-w64 tools)");
    PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER), { QStringLiteral("--program-path"), program });
    ASSERT_NE(logger.handle(), 0u);
    sim.addSpots(QStringLiteral("jcluster"),
        QJsonArray { jclusterSpot(QStringLiteral("JA9QQQ"), QStringLiteral("7023.5")) });
    startJCluster();
    ASSERT_TRUE(nextPage());
    ASSERT_EQ(window->grid().TextMatrix(1, 2), QStringLiteral("JA9QQQ"));

    SpotGridView *view = window->MSFlexGrid1();
    ASSERT_TRUE(view->isVisible());
    const QRect cell = view->visualRect(view->model()->index(0, 2));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(waitUntil([&] { return events(logger).contains(QStringLiteral("keys %D")); }, 10000))
        << qPrintable(events(logger).join(u'\n'));
    const QStringList got = events(logger);
    EXPECT_TRUE(got.contains(QStringLiteral("cd 196608 JA9QQQ 6"))) << qPrintable(got.join(u'\n'));
    EXPECT_TRUE(got.contains(QStringLiteral("cd 196614 7.0235 6")));
    EXPECT_TRUE(got.contains(QStringLiteral("cd 65543 CW 2")));
    EXPECT_EQ(got.last(), QStringLiteral("cd 8 1001 4"));
    QTest::qWait(500);
    EXPECT_EQ(events(logger).count(QStringLiteral("keys %D")), 1) << "one double click, one record";
    EXPECT_EQ(events(logger).count(QStringLiteral("cd 196608 JA9QQQ 6")), 1);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
#endif
}

// A post from the panel reaches DX Summit and the 50 and 144 MHz boards as the sites read it;
// once the transfer control has completed it, the browser shows the source page again.
TEST_F(WindowRoadTest, PostsFromThePanelReachTheDxAndBoardSitesAndThePageIsShownAgain)
{
    struct Case {
        const char *source;
        QString post; // where the post goes
        QString body; // as the site decodes it
    };
    const OutsideServices sites(sim.baseUrl());
    const QString board = u"n=JA1ABC&m=7025.5 JA2XYZ JCC#1001 山頂 A＆B＝C 100%"_qs;
    for (const Case &c : { Case { "2", QStringLiteral("/dxsummit/cgi-bin/spotin2.sh"),
                               u"mycall=JA1ABC&dxcall=JA2XYZ&freq=7025.5&info=山頂 A&B=C 100%&Submit!"_qs },
             Case { "4", QUrl(sites.board50()).path(), board },
             Case { "5", QUrl(sites.board144()).path(), board } }) {
        SCOPED_TRACE(c.source);
        window.reset();
        frmBrowser &w = start(QLatin1String(c.source));
        ASSERT_TRUE(nextPage());
        const QString page = QUrl(context->main.CurrentURL).path();
        w.menu(MenuItem::sendDxspot)->trigger();
        PostingPanel *p = w.Frame1();
        ASSERT_TRUE(p->isVisible());
        p->Text5->setText(QStringLiteral("JA1ABC"));
        p->Text1->setText(QStringLiteral("7,025.5"));
        p->Text2->setText(QStringLiteral("JA2XYZ"));
        p->Text3->setText(QStringLiteral("1001"));
        p->Text4->setText(u"山頂 A&B=C 100%"_qs);
        ASSERT_TRUE(sim.clearRequests());

        QTest::mouseClick(p->Command1, Qt::LeftButton);
        ASSERT_TRUE(nextPage()) << "the page is shown again after the post";
        EXPECT_FALSE(w.postSent());
        QList<SimRequest> posts;
        for (const SimRequest &r : sim.requests())
            if (r.method == u"POST")
                posts << r;
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts[0].path, c.post);
        EXPECT_EQ(decodedText(posts[0].body), c.body);
        const QList<SimRequest> all = sim.requests();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const SimRequest &r) {
            return r.method == u"GET" && r.path == page && r.seq > posts[0].seq;
        }));
        EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    }
}
