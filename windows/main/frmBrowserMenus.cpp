// frmBrowser menus: the whole menu bar with its names and captions, and the items that only open
// a window, a page or a dialog, or flip a display setting.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "settings/IniSections.h"
#include "windows/main/SpotGridView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QUrl>

namespace qolt {

QAction *frmBrowser::addItem(QMenu *parentMenu, MenuItem item, const QString &caption)
{
    QAction *action = !parentMenu        ? menuBar()->addAction(caption)
        : caption == QStringLiteral("-") ? parentMenu->addSeparator()
                                         : parentMenu->addAction(caption);
    action->setObjectName(QLatin1String(menuItemName(item)));
    m_menuItems[std::size_t(item)] = action;
    return action;
}

QMenu *frmBrowser::addSubmenu(QMenu *parentMenu, const char *name, const QString &caption)
{
    QMenu *sub = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

void frmBrowser::buildMenus()
{
    const auto topItem
        = [this](MenuItem item, const QString &caption) { return addItem(nullptr, item, caption); };
    const auto on = [this](QAction *action, void (frmBrowser::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    const auto checkable = [](QAction *action) {
        action->setCheckable(true);
        return action;
    };

    connect(
        topItem(MenuItem::Pend, QStringLiteral("終了(&E)")), &QAction::triggered, this, [this] { close(); });

    QMenu *setting = addSubmenu(nullptr, "setting", QStringLiteral("設定(&M)"));
    addItem(setting, MenuItem::setHAMLOGpos, QStringLiteral("HAMLOGの場所指定"));
    checkable(addItem(setting, MenuItem::CODECHKonoff, QStringLiteral("HAMLOGへの転送時ｺｰﾄﾞﾁｪｯｸを開く")));
    addItem(setting, MenuItem::WineCheck, QStringLiteral("Wine内のHAMLOGへの接続を確認"));
    addItem(setting, MenuItem::hlset, QStringLiteral("-"));
    QMenu *winpos = addSubmenu(setting, "Winpos", QStringLiteral("配置"));
    on(checkable(addItem(winpos, MenuItem::alwsfrnt, QStringLiteral("常に手前"))),
        &frmBrowser::alwsfrnt_Click);
    on(addItem(winpos, MenuItem::minwait, QStringLiteral("最小化で待機")), &frmBrowser::minwait_Click);
    addItem(winpos, MenuItem::minwaitTray, QStringLiteral("トレイに待機")); // MainTray
    QMenu *beep = addSubmenu(setting, "beeponoff", QStringLiteral("更新時に音"));
    on(checkable(addItem(beep, MenuItem::beepoff, QStringLiteral("鳴らさない"))), &frmBrowser::beepoff_Click);
    on(checkable(addItem(beep, MenuItem::sndon, QStringLiteral("鳴らす(サウンド）"))),
        &frmBrowser::sndon_Click);
    addItem(beep, MenuItem::beepon, QStringLiteral("鳴らす(ビープ)"));
    addItem(setting, MenuItem::rltimer, QStringLiteral("-"));
    QMenu *autoreload = addSubmenu(setting, "autoreload", QStringLiteral("リロード方法"));
    checkable(addItem(autoreload, MenuItem::sec60, QStringLiteral("コマンドを送る（６０秒間隔）")));
    checkable(addItem(autoreload, MenuItem::sec00, QStringLiteral("サーバ側に依存")));
    addItem(setting, MenuItem::sndline, QStringLiteral("-"));

    static const char *const soundSuffix[]
        = { "DXSCAPE", "DXsummit", "CW移動情報", "50MHzﾘｱﾙﾀｲﾑ", "2mﾘｱﾙﾀｲﾑ", "J-クラスタ" };
    QMenu *setSnd = addSubmenu(setting, "setSND", QStringLiteral("サウンド設定"));
    for (int i = 1; i <= 6; ++i) {
        QAction *item = addItem(setSnd, numbered(MenuItem::setSound1, i),
            QStringLiteral("サウンド設定 ") + QString::fromUtf8(soundSuffix[i - 1]));
        connect(item, &QAction::triggered, this, [this, i] { setSound(i); });
    }
    QMenu *testSnd = addSubmenu(setting, "TestSND", QStringLiteral("サウンド試聴"));
    for (int i = 1; i <= 6; ++i) {
        addItem(testSnd, numbered(MenuItem::Sound_Test1, i),
            QStringLiteral("サウンド試聴 ") + QString::fromUtf8(soundSuffix[i - 1]));
    }
    addItem(testSnd, MenuItem::Sound_TestStop, QStringLiteral("サウンド停止"));
    addItem(setting, MenuItem::sndloopline, QStringLiteral("-"));
    QAction *loop = checkable(addItem(setting, MenuItem::SoundLooploop, QStringLiteral("サウンド繰り返し")));
    // Choosing it changes nothing: the mark only shows the stored WAVLOOP.
    connect(loop, &QAction::triggered, this, [this, loop] { loop->setChecked(m_context.sound.WAVLOOP); });
    addItem(setting, MenuItem::hlgrdline, QStringLiteral("-"));
    on(checkable(addItem(setting, MenuItem::hlwind, QStringLiteral("Hamlog用Dataウィンドウの表示(&H)"))),
        &frmBrowser::hlwind_Click);
    addItem(setting, MenuItem::line_dxs, QStringLiteral("-"));
    QMenu *dxs = addSubmenu(setting, "dxs_url", QStringLiteral("DXSCAPEのURL指定"));
    checkable(addItem(dxs, MenuItem::JA25, QStringLiteral("JA25")));
    checkable(addItem(dxs, MenuItem::WW25, QStringLiteral("WW25")));
    addItem(setting, MenuItem::ajapa1, QStringLiteral("-"));
    checkable(addItem(setting, MenuItem::AjapaLink, QStringLiteral("特種設定(AJAPAとの連携)")));
    addItem(setting, MenuItem::Lmail, QStringLiteral("-"));
    addItem(setting, MenuItem::setMAIL, QStringLiteral("待ち受け設定"))->setEnabled(false);
    addItem(setting, MenuItem::alertHistory, QStringLiteral("アラート履歴"));
    addItem(setting, MenuItem::machiEditor, QStringLiteral("待ち受けリストの編集"));
    addItem(setting, MenuItem::gridFilter, QStringLiteral("スポットの絞り込み・一時停止"))
        ->setCheckable(true);
    addItem(setting, MenuItem::AwardProgress, QStringLiteral("アワード進捗表"));
    addItem(setting, MenuItem::countrySetup, QStringLiteral("DXの国名・方位の設定"));
    addItem(setting, MenuItem::spotHistory, QStringLiteral("スポット履歴"));
    m_rigSetup = addItem(setting, MenuItem::rigSetup, QStringLiteral("リグ制御の設定"));

    topItem(MenuItem::reload, QStringLiteral("手動 リロード"));
    topItem(MenuItem::goTOP, QStringLiteral("goTOP"));

    QMenu *sub = addSubmenu(nullptr, "Subwindow", QStringLiteral("ＭultiMoni"));
    addItem(sub, MenuItem::subWinDXIN, QStringLiteral("国内 ＆ DX"));
    addItem(sub, MenuItem::subWin_IN, QStringLiteral("国内のみ"));

    QMenu *denden = addSubmenu(nullptr, "denden", QStringLiteral("情報サイト(&J)"));
    connect(addItem(denden, MenuItem::jx2bbb, QStringLiteral("JX2BBB's QRV情報掲示板(&K)")),
        &QAction::triggered, this, [this] { m_boards->openQrvBoard(); });
    addItem(denden, MenuItem::jx2bbbSSB, QStringLiteral("JX2BBB's SSB-QRV情報掲示板(&B)"));
    addItem(denden, MenuItem::jx2bbbNK, QStringLiteral("JX2BBBs NEW掲示板(&N)"));
    addItem(denden, MenuItem::jx2bbbSSB2, QStringLiteral("JX3CCC リアルタイムＢＢＳ"));
    addItem(denden, MenuItem::jx2bbbAJAnet, QStringLiteral("JX2BBB's AJAnet伝言板(&A)"));
    addItem(denden, MenuItem::BBB_line, QStringLiteral("-"));
    const OutsideServices &sites = m_context.sites;
    struct Link {
        MenuItem item;
        const char *caption;
        QString url;
        const char *viewerCaption; // nullptr: the viewer keeps its own
    };
    const Link links[] = {
        { MenuItem::gojarl, "JARL", sites.jarl(), "ＪＡＲＬサイト" },
        { MenuItem::gomapion, "ゼンリン サイト（地図）", sites.zenrinMap(), "ゼンリン サイト" },
        { MenuItem::gomapfan, "国土地理院（地図）", sites.surveyMap(), "国土地理院サイト" },
        { MenuItem::gomapfanYAMA, "国土地理院 主要山岳（地図）", sites.surveyMountains(),
            "国土地理院 主要山岳地図サイト" },
        { MenuItem::GOMSWORLD, "MS世界地図", sites.worldMap(), "世界地図サイト(MS)" },
        { MenuItem::GOMAPSEKAI, "外務省(世界地図)", sites.foreignMinistry(), "外務省サイト" },
        { MenuItem::dennrisou, "電離層状態(&D)", sites.ionosphere(), nullptr },
        { MenuItem::yohou, "地磁気予報", sites.spaceWeatherForecast(), nullptr },
    };
    for (const Link &link : links) {
        QAction *item = addItem(denden, link.item, QString::fromUtf8(link.caption));
        const QString url = link.url;
        const QString caption = link.viewerCaption ? QString::fromUtf8(link.viewerCaption) : QString();
        connect(
            item, &QAction::triggered, this, [this, url, caption] { m_windows->openViewer(url, caption); });
    }
    connect(addItem(denden, MenuItem::baecon, QStringLiteral("50MHzビーコン")), &QAction::triggered, this,
        [this] { m_windows->openBeacon(beaconPageAddress(m_context.homeFile(LocalFile::BeaconPage))); });
    addItem(denden, MenuItem::getMenkyo, QStringLiteral("免許情報"));

    topItem(MenuItem::sendDxspot, QStringLiteral("Send Info(&S)"))->setEnabled(false);

    QMenu *qsl = addSubmenu(nullptr, "QSL", QStringLiteral("QSL???"));
    connect(addItem(qsl, MenuItem::qslinfo, QStringLiteral("QSL-mgr？")), &QAction::triggered, this,
        [this] { m_windows->openQslManager(); });
    connect(addItem(qsl, MenuItem::kakunin, QStringLiteral("Ｇｅｔ出来てる？")), &QAction::triggered, this,
        [this] { m_windows->openDxLogSearch(); });

    QMenu *help = addSubmenu(nullptr, "HLPMNU", QStringLiteral("Ｈｅｌｐ"));
    connect(addItem(help, MenuItem::VERDSP, QStringLiteral("バージョン")), &QAction::triggered, this, [this] {
        m_desktop.MsgBox(
            versionText(QOLT_VERSION_MAJOR, QOLT_VERSION_MINOR, QOLT_VERSION_PATCH), QStringLiteral("QOLT"));
    });
    connect(addItem(help, MenuItem::HLP, QStringLiteral("Ｈｅｌｐ")), &QAction::triggered, this,
        [this] { showHelp(); });

    topItem(MenuItem::stateFlg, QString())->setVisible(false); // no action
    disableItemsWithoutAction();
}

void frmBrowser::disableItemsWithoutAction()
{
    // Items whose window is not in the program yet, or that the program gives no action: shown
    // disabled, their tooltip saying why. An item leaves this table when its window arrives.
    struct Idle {
        MenuItem item;
        const char *why;
    };
    static const Idle idle[] = {
        { MenuItem::beepon, "ビープ音での通知はありません。「鳴らす(サウンド）」をお使いください" },
        { MenuItem::SoundLooploop, "サウンド繰り返しの設定は QOLT.INI の WAVLOOP で表示されるだけです" },
        { MenuItem::getMenkyo, "免許情報の検索はありません" },
    };
    for (const Idle &entry : idle) {
        QAction *action = menu(entry.item);
        action->setEnabled(false);
        action->setToolTip(QString::fromUtf8(entry.why));
    }
    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        m->setToolTipsVisible(true);
}

QString beaconPageAddress(const QString &path)
{
    if (QFile::exists(path))
        return QUrl::fromLocalFile(path).toString();
    // Not installed: a page in Japanese that says where the page belongs, not the engine's error.
    const QString html
        = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>50MHz ビーコン</title></head><body>"
                         "<h2>50MHz ビーコン周波数のページがありません</h2>"
                         "<p>ビーコン周波数の一覧を「%1」という名前で、次のフォルダに置いてください。</p>"
                         "<p><code>%2</code></p></body></html>")
              .arg(
                  QFileInfo(path).fileName().toHtmlEscaped(), QFileInfo(path).absolutePath().toHtmlEscaped());
    return QStringLiteral("data:text/html;charset=utf-8,")
        + QString::fromLatin1(QUrl::toPercentEncoding(html));
}

void frmBrowser::showHelp(const QString &section)
{
    // The help page ships with the program; a program folder without it gets a fresh copy.
    const QString path = m_context.homeFile(LocalFile::Help);
    if (!QFile::exists(path)) {
        QDir().mkpath(m_context.programFolder());
        if (QFile::copy(QStringLiteral(":/qolt/help/QOLTHelp.html"), path))
            QFile::setPermissions(
                path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QUrl page = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        page.setFragment(section);
    m_windows->openViewer(page.toString(), QStringLiteral("QOLT ヘルプ"));
}

void frmBrowser::setSound(int item)
{
    // 144 MHz and J-Cluster keep their files under each other's numbers (5 and 6 swapped).
    static const char *const keys[]
        = { "WAVFPOS", "WAVFPOS2", "WAVFPOS3", "WAVFPOS4", "WAVFPOS6", "WAVFPOS5" };
    const QString key = QLatin1String(keys[item - 1]);
    IniStore &ini = m_context.ini;
    const QString current = ini.read(IniSection::WAVPOS, key, m_context.programFolder());

    FileOpenRequest request;
    const qsizetype cut = qMax(current.lastIndexOf(QLatin1Char('\\')), current.lastIndexOf(QLatin1Char('/')));
    request.initialFolder = cut > 0 ? current.left(cut) : QString();
    request.hideReadOnly = true;
    request.filter = QStringLiteral(
        "WAVﾌｧｲﾙ (*.WAV)|*.WAV|MP3ﾌｧｲﾙ (*.MP3)|*.MP3|WMAﾌｧｲﾙ (*.WMA)|*.WMA|MIDﾌｧｲﾙ (*.MID)|*.MID");
    request.title = QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ選択");
    request.fileName = current;
    const QString chosen = m_desktop.ShowOpen(request);
    if (chosen.isEmpty())
        return; // cancelled: the key stays as it was

    SoundSettings &sound = m_context.sound;
    QString *const files[] = { &sound.WAVFPOS, &sound.WAVFPOS2, &sound.WAVFPOS3, &sound.WAVFPOS4,
        &sound.WAVFPOS6, &sound.WAVFPOS5 };
    *files[item - 1] = chosen;
    ini.write(IniSection::WAVPOS, key, chosen);
}

void frmBrowser::alwsfrnt_Click()
{
    // The check mark was flipped by the click.
    const bool on = menu(MenuItem::alwsfrnt)->isChecked();
    setTopmost(on);
    m_context.ini.write(IniSection::WWWPOS, QStringLiteral("WWWWinpos"),
        on ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmBrowser::minwait_Click()
{
    if (!isMinimized())
        showMinimized();
}

void frmBrowser::beepoff_Click()
{
    menu(MenuItem::beepoff)->setChecked(true);
    menu(MenuItem::sndon)->setChecked(false);
    m_context.main.WWWBeepon = false;
    m_context.ini.write(IniSection::WWWBeep, QStringLiteral("WWWBeepon"), QStringLiteral("0"));
}

void frmBrowser::sndon_Click()
{
    menu(MenuItem::beepoff)->setChecked(false);
    menu(MenuItem::sndon)->setChecked(true);
    m_context.main.WWWBeepon = true;
    m_context.ini.write(IniSection::WWWBeep, QStringLiteral("WWWBeepon"), QStringLiteral("2"));
}

void frmBrowser::hlwind_Click()
{
    QAction *item = menu(MenuItem::hlwind);
    // While a sub-window is open the data panel stays as it is.
    if (m_context.main.SubWindowMode != 0) {
        item->setChecked(!item->isChecked());
        return;
    }
    // The click has already flipped the mark: checked now means it was unchecked before.
    if (item->isChecked()) {
        m_frame2->show();
        m_context.main.dataPanelShown = true;
        m_browser->Refresh();
    } else {
        m_frame2->hide();
        m_context.main.dataPanelShown = false;
    }
    m_context.ini.write(IniSection::HLwindow, QStringLiteral("HLwindowon"),
        m_context.main.dataPanelShown ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt
