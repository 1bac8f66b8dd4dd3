#include "windows/main/frmBrowser.h"
#include "app/Program.h"
#include "windows/main/SourcePages.h"

#include "alerting/matcher/WaitListFile.h"

#include "platform/text/Cp932.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/ScreenPlace.h"
#include "platform/desktop/Twips.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace qolt;

namespace {

// Nothing listens there: pages fail at once and never leave the machine.
const QString kSiteBase = QStringLiteral("http://127.0.0.1:9");

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window.reset();
        // Cases in a loop start again from an empty program folder.
        QFile::remove(dir.filePath(QStringLiteral("QOLT.INI")));
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(kSiteBase);
    }

    // Writes settings before the window starts.
    void store(const QString &section, const QString &key, const QString &value)
    {
        context->ini.write(section, key, value);
    }
    QString stored(const QString &section, const QString &key)
    {
        return context->ini.read(section, key, section);
    }

    frmBrowser &start(const QStringList &commandLine = {})
    {
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), commandLine);
        window->Form_Load();
        return *window;
    }

    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

int screenHeightTwips()
{
    return toTwips(QGuiApplication::primaryScreen()->geometry().height());
}

} // namespace

TEST_F(MainWindowTest, EmptyProgramFolderStartsWithDefaultsAndWritesTheSiteKeys)
{
    frmBrowser &w = start();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.topTwips(), 0);
    EXPECT_EQ(w.leftTwips(), 0);
    // A first start shows the menus, the toolbar, the page and the whole data panel, as much of
    // it as the screen holds, and the window wholly on the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + kWindowFrame)));
    EXPECT_EQ(w.width(),
        std::min(std::max(w.menuBar()->sizeHint().width(), toPixels(13675 + 120)),
            area.width() - kWindowFrame.width()));
    EXPECT_GT(w.heightTwips(), 5640);
    // The grid shows whole rows, never half a row at the bottom.
    const SpotGridView *view = w.MSFlexGrid1();
    EXPECT_EQ(view->viewport()->height() % view->rowHeight(0), 0) << view->viewport()->height();
    const QRect client = w.centralWidget()->rect();
    EXPECT_TRUE(client.contains(w.Frame2()->geometry()));
    EXPECT_GE(w.Frame2()->y(), w.Toolbar1()->geometry().bottom() + toPixels(2000)); // the page shows above

    // Source 1, DXSCAPE's world page on the simulator address, laid out as DXSCAPE.
    EXPECT_EQ(context->main.SourceNumber, Source::Dxscape);
    EXPECT_EQ(context->main.CurrentURL, kSiteBase + QStringLiteral("/dxscape/ww25.html"));
    EXPECT_TRUE(w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button1"))->isChecked());
    EXPECT_EQ(w.grid().Rows(), 26);
    EXPECT_EQ(w.Frame2()->title(), QStringLiteral("ＤＸ情報 Last 25 for Hamlog(ALT+MH で 開/閉 できます)"));
    EXPECT_TRUE(w.Frame2()->isVisible());
    EXPECT_FALSE(w.Frame1()->isVisible());
    EXPECT_EQ(w.Frame1()->Combo3->count(), 13);
    EXPECT_EQ(w.Frame1()->Combo2->itemText(6), QStringLiteral("固定局"));

    EXPECT_EQ(stored(QStringLiteral("tgURL"), QStringLiteral("DXSCAPE_URL1")),
        kSiteBase + QStringLiteral("/dxscape/ww25.html"));
    EXPECT_EQ(stored(QStringLiteral("tgURL"), QStringLiteral("CW_IDO_URL3")),
        kSiteBase + QStringLiteral("/cwboard/cwido.cgi"));
    EXPECT_EQ(stored(QStringLiteral("JClustcfg"), QStringLiteral("JClusturl")),
        kSiteBase + QStringLiteral("/jcluster"));
    EXPECT_EQ(stored(QStringLiteral("JClustcfg"), QStringLiteral("LastURL")),
        kSiteBase + QStringLiteral("/jcluster"));

    for (const MenuItem item : { MenuItem::jx2bbb, MenuItem::jx2bbbSSB, MenuItem::jx2bbbNK,
             MenuItem::BBB_line, MenuItem::jx2bbbSSB2, MenuItem::jx2bbbAJAnet })
        EXPECT_FALSE(w.menu(item)->isVisible()) << menuItemName(item);
    EXPECT_TRUE(w.menu(MenuItem::WW25)->isChecked());
    EXPECT_FALSE(w.menu(MenuItem::JA25)->isChecked());
    EXPECT_TRUE(w.menu(MenuItem::sec00)->isChecked());
    EXPECT_TRUE(w.menu(MenuItem::setMAIL)->isEnabled());
    EXPECT_FALSE(w.statusPanel(5)->isVisible());
    EXPECT_EQ(context->main.OsPlatform, 2);
    EXPECT_EQ(context->sound.WAVFPOS, QStringLiteral("WAVPOS")); // no file: never plays
    EXPECT_EQ(context->sound.CDTrack, QStringLiteral("1"));

    // Resize rules: DXSCAPE's columns and scroll bar (9276 twips) do not fit a 7875-twip window,
    // so the grid is the window less 635 and the data panel 190 wider.
    w.resize(toPixels(7875), toPixels(5640));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.widthTwips() == 7875; }, 2000));
    EXPECT_EQ(w.MSFlexGrid1()->width(), toPixels(7875 - 635));
    EXPECT_EQ(w.Frame2()->width(), toPixels(7875 - 635 + 190));

    // The browser was asked for the page, and went idle once it failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.pages().timTimer()->isActive(); }, 20000));

    // Closing writes the window's place, the posting panel's place and the logger path.
    w.Frame1()->moveToTwips(900, 300);
    w.close();
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSLeft")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSWidth")), QStringLiteral("7875"));
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSHeight")), QStringLiteral("5640"));
    EXPECT_EQ(stored(QStringLiteral("SIwindowPos"), QStringLiteral("SendInfoY")), QStringLiteral("900"));
    EXPECT_EQ(stored(QStringLiteral("SIwindowPos"), QStringLiteral("SendInfoX")), QStringLiteral("300"));
    EXPECT_EQ(stored(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所")), QString());
}

// Turning the filter toolbar on shrank the client area under a status bar that stayed where it
// was: its panels went out of sight until the toolbar was turned off again.
TEST_F(MainWindowTest, TheFilterToolbarLeavesTheStatusBarInSight)
{
    frmBrowser &w = start();
    const int clientHeight = w.centralWidget()->height();
    w.menu(MenuItem::gridFilter)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.centralWidget()->height() < clientHeight; }, 2000));
    EXPECT_TRUE(w.centralWidget()->rect().contains(w.StatusBar1()->geometry()));
    EXPECT_TRUE(w.centralWidget()->rect().contains(w.Frame2()->geometry()));
    EXPECT_TRUE(w.statusPanel(2)->isVisible());
}

TEST_F(MainWindowTest, ArrivalSoundSettingShowsAndHoldsOnlyTwoAsOn)
{
    struct Case {
        const char *stored; // nullptr: missing
        bool soundChecked;
    };
    const Case cases[]
        = { { "0", false }, { "1", false }, { "2", true }, { "7", false }, { nullptr, false } };
    for (const Case &c : cases) {
        SetUp();
        if (c.stored)
            store(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QLatin1String(c.stored));
        frmBrowser &w = start();
        EXPECT_EQ(w.menu(MenuItem::sndon)->isChecked(), c.soundChecked) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(w.menu(MenuItem::beepoff)->isChecked(), !c.soundChecked);
        EXPECT_EQ(context->main.WWWBeepon, c.soundChecked);
        window.reset();
    }
    // The menu writes its choice at once.
    SetUp();
    frmBrowser &w = start();
    w.menu(MenuItem::sndon)->trigger();
    EXPECT_EQ(stored(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon")), QStringLiteral("2"));
    w.menu(MenuItem::beepoff)->trigger();
    EXPECT_EQ(stored(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon")), QStringLiteral("0"));
    EXPECT_FALSE(w.menu(MenuItem::sndon)->isChecked());
}

TEST_F(MainWindowTest, StoredPositionOffTheScreenFallsBack)
{
    struct Case {
        QString top, left, width, height;
        int wantTop, wantLeft, wantWidth, wantHeight;
    };
    const int h = screenHeightTwips();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize firstStart = start().size();
    const Case cases[] = {
        // A top at the screen's height gives top 0; the rest is kept.
        { QString::number(h), QStringLiteral("300"), QStringLiteral("9000"), QStringLiteral("6000"), 0, 300,
            9000, 6000 },
        { QStringLiteral("-150"), QStringLiteral("150"), QStringLiteral("9000"), QStringLiteral("6000"), 0,
            150, 9000, 6000 },
        // A left off the screen gives the default place and the first start's size (0 here).
        { QStringLiteral("450"), QStringLiteral("-15"), QStringLiteral("9000"), QStringLiteral("6000"), 450,
            0, 0, 0 },
        // Partly off the screen (a smaller screen now): moved and shrunk onto it.
        { QStringLiteral("1500"), QStringLiteral("3000"), QStringLiteral("14000"), QStringLiteral("13000"), 0,
            0, -1, -1 },
        { QStringLiteral("450"), QStringLiteral("600"), QStringLiteral("9000"), QStringLiteral("6000"), 450,
            600, 9000, 6000 },
    };
    for (const Case &c : cases) {
        SetUp();
        store(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), c.top);
        store(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSLeft"), c.left);
        store(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSWidth"), c.width);
        store(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSHeight"), c.height);
        frmBrowser &w = start();
        EXPECT_TRUE(area.contains(QRect(w.pos(), w.size() + kWindowFrame))) << c.top.toStdString();
        if (c.wantWidth < 0) {
            EXPECT_EQ(w.size(), area.size() - kWindowFrame);
            window.reset();
            continue;
        }
        EXPECT_EQ(w.topTwips(), c.wantTop) << c.top.toStdString();
        EXPECT_EQ(w.leftTwips(), c.wantLeft) << c.left.toStdString();
        EXPECT_EQ(w.size(), c.wantWidth ? QSize(toPixels(c.wantWidth), toPixels(c.wantHeight)) : firstStart);
        window.reset();
    }
}

TEST_F(MainWindowTest, QrvBoardAddressDrivesTheSsbBoardAndItsMenus)
{
    store(QStringLiteral("tgURL"), QStringLiteral("JX2BBBs"), kSiteBase + QStringLiteral("/qrvboard/?abc"));
    store(QStringLiteral("tgURL"), QStringLiteral("JX2BBBsSSB"),
        kSiteBase + QStringLiteral("/ssbboard/?other"));
    store(QStringLiteral("tgURL"), QStringLiteral("JX2BBBs3"), kSiteBase + QStringLiteral("/newboard/"));
    frmBrowser &w = start();
    EXPECT_EQ(context->main.SsbBoardUrl, kSiteBase + QStringLiteral("/qrvboard/?abc"));
    EXPECT_EQ(context->main.SsbBoardId, QStringLiteral("abc"));
    EXPECT_TRUE(context->main.BoardsAvailable);
    EXPECT_TRUE(w.menu(MenuItem::jx2bbb)->isVisible());
    EXPECT_TRUE(w.menu(MenuItem::jx2bbbNK)->isVisible());
    EXPECT_TRUE(w.menu(MenuItem::BBB_line)->isVisible());
    EXPECT_FALSE(w.menu(MenuItem::jx2bbbSSB2)->isVisible());
    EXPECT_FALSE(w.menu(MenuItem::jx2bbbAJAnet)->isVisible());
}

TEST_F(MainWindowTest, StoredAddressesOfOtherHostsAreReplacedAndJapanPageIsChecked)
{
    store(QStringLiteral("tgURL"), QStringLiteral("DXSCAPE_URL1"),
        kSiteBase + QStringLiteral("/dxscape/ja25.html"));
    store(QStringLiteral("JClustcfg"), QStringLiteral("JClusturl"),
        QStringLiteral("http://elsewhere.example/jc"));
    store(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"),
        kSiteBase + QStringLiteral("/jcluster/spoteng.html"));
    store(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
    store(
        QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所"), QStringLiteral("C:\\tools\\logger.exe"));
    frmBrowser &w = start({ QStringLiteral("-ll") });
    EXPECT_TRUE(w.menu(MenuItem::JA25)->isChecked());
    EXPECT_EQ(stored(QStringLiteral("JClustcfg"), QStringLiteral("JClusturl")),
        kSiteBase + QStringLiteral("/jcluster"));
    EXPECT_EQ(context->main.CurrentURL, kSiteBase + QStringLiteral("/jcluster/spoteng.html"));
    EXPECT_TRUE(context->main.JClusterEnglish);
    EXPECT_EQ(context->bridge.HamlogPath, QString()); // not the logger's program file
    EXPECT_EQ(context->alert.LogMode, 2);
    // J-Cluster: nine columns, English widths by default, no data panel at start.
    EXPECT_EQ(w.grid().Cols(), 9);
    EXPECT_EQ(w.grid().ColWidth(6), 0);
    EXPECT_TRUE(w.MSFlexGrid1()->isColumnHidden(6));
    EXPECT_FALSE(w.Frame2()->isVisible());
}

TEST_F(MainWindowTest, JClusterShutdownKeepsTheLastPageThatCameInAndSavesWidths)
{
    // The pages shown at shutdown never came in (no server here): the page kept is the last one
    // that did, whatever the address shown.
    for (const QString &shown :
        { QStringLiteral("/jcluster/spot.html"), QStringLiteral("/jcluster/search.asp") }) {
        SetUp();
        store(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
        store(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"),
            kSiteBase + QStringLiteral("/jcluster/spot25.html"));
        frmBrowser &w = start();
        w.grid().setColWidth(2, 1500);
        context->main.CurrentURL = kSiteBase + shown;
        w.close();
        EXPECT_EQ(stored(QStringLiteral("JClustcfg"), QStringLiteral("LastURL")),
            kSiteBase + QStringLiteral("/jcluster/spot25.html"));
        EXPECT_EQ(stored(QStringLiteral("JClustcfg"), QStringLiteral("2ColWidth")), QStringLiteral("1500"));
        window.reset();
    }
}

TEST_F(MainWindowTest, SoundMenusStoreTheChosenFileUnderTheirKey)
{
    store(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS5"), QStringLiteral("/snd/old/jc.wav"));
    frmBrowser &w = start();
    const struct {
        int item;
        const char *key;
    } cases[] = { { 1, "WAVFPOS" }, { 2, "WAVFPOS2" }, { 3, "WAVFPOS3" }, { 4, "WAVFPOS4" },
        { 5, "WAVFPOS6" }, { 6, "WAVFPOS5" } };
    for (const auto &c : cases) {
        const QString file = QStringLiteral("/snd/item%1.wav").arg(c.item);
        desktop.openAnswers.enqueue(file);
        w.menu(numbered(MenuItem::setSound1, c.item))->trigger();
        EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QLatin1String(c.key)), file) << c.item;
    }
    EXPECT_EQ(context->sound.WAVFPOS6, QStringLiteral("/snd/item5.wav"));
    EXPECT_EQ(context->sound.WAVFPOS5, QStringLiteral("/snd/item6.wav"));

    // The dialog opens on the stored file; cancelling keeps it.
    const auto opens = desktop.callsOf(QStringLiteral("ShowOpen"));
    ASSERT_EQ(opens.size(), 6);
    EXPECT_EQ(opens[5].open.fileName, QStringLiteral("/snd/old/jc.wav"));
    EXPECT_EQ(opens[5].open.initialFolder, QStringLiteral("/snd/old"));
    EXPECT_EQ(opens[0].open.fileName, dir.path()); // nothing stored: the program folder
    EXPECT_EQ(opens[0].open.title, QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択"));
    w.menu(MenuItem::setSound2)->trigger(); // no answer queued: cancelled
    EXPECT_EQ(stored(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS2")), QStringLiteral("/snd/item2.wav"));
}

TEST_F(MainWindowTest, WindowMenusAndVersion)
{
    frmBrowser &w = start();
    w.menu(MenuItem::alwsfrnt)->trigger();
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWWinpos")), QStringLiteral("True"));
    w.menu(MenuItem::alwsfrnt)->trigger();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(stored(QStringLiteral("WWWPOS"), QStringLiteral("WWWWinpos")), QStringLiteral("False"));

    w.menu(MenuItem::VERDSP)->trigger();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox"))[0].text.startsWith(QStringLiteral("QOLT Ver ")));
    EXPECT_EQ(frmBrowser::versionText(1, 2, 0), QStringLiteral("QOLT Ver 1.02"));
    EXPECT_EQ(frmBrowser::versionText(2, 15, 10), QStringLiteral("QOLT Ver 2.15A"));

    // Data panel off, written at once; the grid keeps its hidden columns hidden.
    w.menu(MenuItem::hlwind)->trigger();
    EXPECT_FALSE(w.Frame2()->isVisible());
    EXPECT_EQ(stored(QStringLiteral("HLwindow"), QStringLiteral("HLwindowon")), QStringLiteral("0"));
    EXPECT_TRUE(w.MSFlexGrid1()->isColumnHidden(3));
    EXPECT_EQ(w.MSFlexGrid1()->columnWidth(5), 4320 / 15);
}

TEST_F(MainWindowTest, LinkMenusOpenViewersAndShutdownClosesThem)
{
    frmBrowser &w = start();
    w.menu(MenuItem::gojarl)->trigger();
    ASSERT_TRUE(w.windows().viewDenriso());
    EXPECT_TRUE(w.windows().viewDenriso()->isVisible());
    EXPECT_EQ(w.windows().viewDenriso()->windowTitle(), QStringLiteral("ＪＡＲＬサイト"));

    // Help: the page is put into the program folder and shown in the viewer.
    w.menu(MenuItem::HLP)->trigger();
    const QString help = dir.filePath(QStringLiteral("QOLTHelp.html"));
    ASSERT_TRUE(QFile::exists(help));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("QOLT ヘルプ")));
    // It explains goTOP, ＭultiMoni, QSL???, how the pop-up closes and the wait list, whose
    // examples read as the wait list reads them: six records of four fields.
    for (const char *part :
        { "id=\"gotop\"", "id=\"subwindow\"", "id=\"qsl\"", "id=\"machilist\"", "Enter か Esc を押すか",
            "「Esc でｻｳﾝﾄﾞｽﾄｯﾌﾟします」をクリックすると閉じ", "overflow-wrap: normal" })
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;
    // The pop-up's title is the spot that hit, not a fixed caption.
    EXPECT_FALSE(page.contains(QStringLiteral("待ち受けデータに Hit")));
    const qsizetype pre = page.indexOf(u"<pre>") + 5;
    ASSERT_GT(pre, 5);
    const QStringList fields = waitListFields(page.mid(pre, page.indexOf(u"</pre>") - pre));
    ASSERT_EQ(fields.size(), 24) << fields.join(u'|').toStdString();
    EXPECT_EQ(fields[23], QStringLiteral("長野県"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w.windows().viewDenriso()->windowTitle() == QStringLiteral("QOLT ヘルプ"); }, 20000));

    w.menu(MenuItem::kakunin)->trigger();
    w.menu(MenuItem::qslinfo)->trigger();
    ASSERT_TRUE(w.windows().viewQSOdata() && w.windows().viewClusIn());
    EXPECT_EQ(w.windows().viewClusIn()->windowTitle(), QStringLiteral("QSL Mgr ???"));

    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.windows().viewDenriso());
    EXPECT_FALSE(w.windows().viewQSOdata());
    EXPECT_FALSE(w.windows().viewClusIn());
    EXPECT_NE(
        stored(QStringLiteral("VIEWDenPOS"), QStringLiteral("VIEWDenPOSTop")), QStringLiteral("VIEWDenPOS"));
    EXPECT_NE(stored(QStringLiteral("VIEWLogPOS"), QStringLiteral("VIEWLogPOSWidth")),
        QStringLiteral("VIEWLogPOS"));
}

TEST_F(MainWindowTest, SourceButtonLaysOutTheGridAndRemembersTheSource)
{
    frmBrowser &w = start();
    w.Toolbar1()->findChild<QAction *>(QStringLiteral("Button3"))->trigger();
    EXPECT_EQ(context->main.CurrentURL, kSiteBase + QStringLiteral("/cwboard/cwido.cgi"));
    EXPECT_EQ(w.grid().Rows(), 11);
    EXPECT_EQ(w.Frame2()->title(), QStringLiteral("CW移動情報 Last 10 for Hamlog(ALT+MH で 開/閉 できます)"));
    EXPECT_EQ(stored(QStringLiteral("LastURL"), QStringLiteral("LastURL")), QStringLiteral("3"));
    // Every button has the same width in characters.
    const auto buttons = w.Toolbar1()->actions();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_TRUE(buttons[5]->text().startsWith(QStringLiteral("Ｊ－クラスタ")));
    EXPECT_TRUE(buttons[6]->text().startsWith(QStringLiteral("DXクラスタ"))); // the live cluster
    for (const QAction *button : buttons)
        EXPECT_EQ(cp932Length(button->text()), cp932Length(buttons[0]->text()))
            << button->text().toStdString();
}

TEST_F(MainWindowTest, SettingsFileTroubleIsToldInTheStatusBarOnce)
{
    // A file an editor saved as UTF-8 with a mark: read as such, written back in CP932, told.
    {
        QFile file(dir.filePath(QStringLiteral("QOLT.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF[WWWPOS]\r\nWWWPOSTop=0\r\n[HAMLOGpos]\r\n"
            + QStringLiteral("HAMLOGの場所=c:\\東京\r\n").toUtf8());
    }
    frmBrowser &w = start();
    auto *bar = w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->currentMessage().contains(u"変換")) << bar->currentMessage().toStdString();
    EXPECT_EQ(
        stored(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所")), QStringLiteral("c:\\東京"));
    bar->clearMessage();

    // A full disk: every later write fails. The user hears of it once, without a box.
    QFile file(dir.filePath(QStringLiteral("QOLT.INI")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &small);
    w.Frame1()->moveToTwips(900, 300);
    w.close();
    const QString first = bar->currentMessage();
    bar->clearMessage();
    context->ini.write(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSTop"), QStringLiteral("99"));
    const QString second = bar->currentMessage();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(first.contains(u"保存できませんでした")) << first.toStdString();
    EXPECT_TRUE(second.isEmpty()) << "told once per run";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
