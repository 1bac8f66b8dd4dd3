/*
 * Builds the whole menu bar in the constructor: build adds every menu and item in display order,
 * then disableItemsWithoutAction greys out the items in its table and gives them tooltips. Each
 * item goes through addItem, which picks the bar, a separator or a plain entry. It names the
 * QAction after its MenuItem and stores it in m_items at the enum's index, where item() finds it.
 * Submenus carry their name on both the QMenu and its menu action. The order of the two calls
 * matters: the table lookups need the actions that build stored.
 */
#include "windows/main/MainMenuBar.h"

#include <QMenu>
#include <QMenuBar>

namespace qolt {

MainMenuBar::MainMenuBar(QMenuBar &bar)
    : m_bar(bar)
{
    build();
    disableItemsWithoutAction();
}

QAction *MainMenuBar::addItem(QMenu *parentMenu, MenuItem item, const QString &caption)
{
    // A null menu puts the action straight on the bar; a caption of exactly "-" makes a separator,
    // which still gets a MenuItem slot and object name of its own.
    QAction *action = !parentMenu        ? m_bar.addAction(caption)
        : caption == QStringLiteral("-") ? parentMenu->addSeparator()
                                         : parentMenu->addAction(caption);
    action->setObjectName(QLatin1String(menuItemName(item)));
    // Adding the same MenuItem twice overwrites the slot, so item() returns only the last action
    // added for it.
    m_items[std::size_t(item)] = action;
    return action;
}

QAction *MainMenuBar::addCheckItem(QMenu *parentMenu, MenuItem item, const QString &caption)
{
    QAction *action = addItem(parentMenu, item, caption);
    action->setCheckable(true);
    return action;
}

QMenu *MainMenuBar::addSubmenu(QMenu *parentMenu, const char *name, const QString &caption)
{
    QMenu *sub = parentMenu ? parentMenu->addMenu(caption) : m_bar.addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    // The name goes on both objects so a lookup by object name finds the submenu itself and its
    // entry in the parent menu.
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

// bandMap is not added here, so its m_items slot stays null until addItem is called for it.
void MainMenuBar::build()
{
    // The exit item sits directly on the bar as a clickable entry, not inside a menu.
    addItem(nullptr, MenuItem::Pend, QStringLiteral("終了(&E)"));

    QMenu *setting = addSubmenu(nullptr, "setting", QStringLiteral("設定(&M)"));
    addItem(setting, MenuItem::setHAMLOGpos, QStringLiteral("HAMLOGの場所指定"));
    addCheckItem(setting, MenuItem::CODECHKonoff, QStringLiteral("HAMLOGへの転送時ｺｰﾄﾞﾁｪｯｸを開く"));
    addItem(setting, MenuItem::WineCheck, QStringLiteral("Wine内のHAMLOGへの接続を確認"));
    // Separators have MenuItem entries of their own (hlset, rltimer, sndline and others), so each
    // is reachable through item() and by object name.
    addItem(setting, MenuItem::hlset, QStringLiteral("-"));
    QMenu *winpos = addSubmenu(setting, "Winpos", QStringLiteral("配置"));
    addCheckItem(winpos, MenuItem::alwsfrnt, QStringLiteral("常に手前"));
    addItem(winpos, MenuItem::minwait, QStringLiteral("最小化で待機"));
    addItem(winpos, MenuItem::minwaitTray, QStringLiteral("トレイに待機"));
    QMenu *beep = addSubmenu(setting, "beeponoff", QStringLiteral("更新時に音"));
    addCheckItem(beep, MenuItem::beepoff, QStringLiteral("鳴らさない"));
    addCheckItem(beep, MenuItem::sndon, QStringLiteral("鳴らす(サウンド）"));
    addItem(beep, MenuItem::beepon, QStringLiteral("鳴らす(ビープ)"));
    addItem(setting, MenuItem::rltimer, QStringLiteral("-"));
    QMenu *autoreload = addSubmenu(setting, "autoreload", QStringLiteral("リロード方法"));
    addCheckItem(autoreload, MenuItem::sec60, QStringLiteral("コマンドを送る（６０秒間隔）"));
    addCheckItem(autoreload, MenuItem::sec00, QStringLiteral("サーバ側に依存"));
    addItem(setting, MenuItem::sndline, QStringLiteral("-"));

    // Six suffixes, one per numbered item; the loops index them with i - 1 for items 1 to 6.
    static const char *const soundSuffix[]
        = { "DXSCAPE", "DXsummit", "CW移動情報", "50MHzﾘｱﾙﾀｲﾑ", "2mﾘｱﾙﾀｲﾑ", "J-クラスタ" };
    QMenu *setSnd = addSubmenu(setting, "setSND", QStringLiteral("サウンド設定"));
    // The loop relies on setSound1..6 being consecutive in the enum: numbered(setSound1, 3) gives
    // setSound3, whose caption ends with the third suffix.
    for (int i = 1; i <= 6; ++i) {
        addItem(setSnd, numbered(MenuItem::setSound1, i),
            QStringLiteral("サウンド設定 ") + QString::fromUtf8(soundSuffix[i - 1]));
    }
    QMenu *testSnd = addSubmenu(setting, "TestSND", QStringLiteral("サウンド試聴"));
    for (int i = 1; i <= 6; ++i) {
        addItem(testSnd, numbered(MenuItem::Sound_Test1, i),
            QStringLiteral("サウンド試聴 ") + QString::fromUtf8(soundSuffix[i - 1]));
    }
    addItem(testSnd, MenuItem::Sound_TestStop, QStringLiteral("サウンド停止"));
    addItem(setting, MenuItem::sndloopline, QStringLiteral("-"));
    addCheckItem(setting, MenuItem::SoundLooploop, QStringLiteral("サウンド繰り返し"));
    addItem(setting, MenuItem::hlgrdline, QStringLiteral("-"));
    addCheckItem(setting, MenuItem::hlwind, QStringLiteral("Hamlog用Dataウィンドウの表示(&H)"));
    addItem(setting, MenuItem::line_dxs, QStringLiteral("-"));
    QMenu *dxs = addSubmenu(setting, "dxs_url", QStringLiteral("DXSCAPEのURL指定"));
    addCheckItem(dxs, MenuItem::JA25, QStringLiteral("JA25"));
    addCheckItem(dxs, MenuItem::WW25, QStringLiteral("WW25"));
    addItem(setting, MenuItem::ajapa1, QStringLiteral("-"));
    addCheckItem(setting, MenuItem::AjapaLink, QStringLiteral("特種設定(AJAPAとの連携)"));
    addItem(setting, MenuItem::Lmail, QStringLiteral("-"));
    // addItem returns the action, so it is disabled in the same statement; unlike the table
    // entries below, it gets no tooltip.
    addItem(setting, MenuItem::setMAIL, QStringLiteral("待ち受け設定"))->setEnabled(false);
    addItem(setting, MenuItem::alertHistory, QStringLiteral("アラート履歴"));
    addItem(setting, MenuItem::machiEditor, QStringLiteral("待ち受けリストの編集"));
    addCheckItem(setting, MenuItem::gridFilter, QStringLiteral("スポットの絞り込み・一時停止"));
    addItem(setting, MenuItem::AwardProgress, QStringLiteral("アワード進捗表"));
    addItem(setting, MenuItem::countrySetup, QStringLiteral("DXの国名・方位の設定"));
    addItem(setting, MenuItem::spotHistory, QStringLiteral("スポット履歴"));
    addItem(setting, MenuItem::rigSetup, QStringLiteral("リグ制御の設定"));

    addItem(nullptr, MenuItem::reload, QStringLiteral("手動 リロード"));
    addItem(nullptr, MenuItem::goTOP, QStringLiteral("goTOP"));

    QMenu *sub = addSubmenu(nullptr, "Subwindow", QStringLiteral("ＭultiMoni"));
    addItem(sub, MenuItem::subWinDXIN, QStringLiteral("国内 ＆ DX"));
    addItem(sub, MenuItem::subWin_IN, QStringLiteral("国内のみ"));

    QMenu *denden = addSubmenu(nullptr, "denden", QStringLiteral("情報サイト(&J)"));
    addItem(denden, MenuItem::jx2bbb, QStringLiteral("JX2BBB's QRV情報掲示板(&K)"));
    addItem(denden, MenuItem::jx2bbbSSB, QStringLiteral("JX2BBB's SSB-QRV情報掲示板(&B)"));
    addItem(denden, MenuItem::jx2bbbNK, QStringLiteral("JX2BBBs NEW掲示板(&N)"));
    addItem(denden, MenuItem::jx2bbbSSB2, QStringLiteral("JX3CCC リアルタイムＢＢＳ"));
    addItem(denden, MenuItem::jx2bbbAJAnet, QStringLiteral("JX2BBB's AJAnet伝言板(&A)"));
    addItem(denden, MenuItem::BBB_line, QStringLiteral("-"));
    addItem(denden, MenuItem::gojarl, QStringLiteral("JARL"));
    addItem(denden, MenuItem::gomapion, QStringLiteral("ゼンリン サイト（地図）"));
    addItem(denden, MenuItem::gomapfan, QStringLiteral("国土地理院（地図）"));
    addItem(denden, MenuItem::gomapfanYAMA, QStringLiteral("国土地理院 主要山岳（地図）"));
    addItem(denden, MenuItem::GOMSWORLD, QStringLiteral("MS世界地図"));
    addItem(denden, MenuItem::GOMAPSEKAI, QStringLiteral("外務省(世界地図)"));
    addItem(denden, MenuItem::dennrisou, QStringLiteral("電離層状態(&D)"));
    addItem(denden, MenuItem::yohou, QStringLiteral("地磁気予報"));
    addItem(denden, MenuItem::baecon, QStringLiteral("50MHzビーコン"));
    addItem(denden, MenuItem::getMenkyo, QStringLiteral("免許情報"));

    // Disabled like setMAIL, with no tooltip.
    addItem(nullptr, MenuItem::sendDxspot, QStringLiteral("Send Info(&S)"))->setEnabled(false);

    QMenu *qsl = addSubmenu(nullptr, "QSL", QStringLiteral("QSL???"));
    addItem(qsl, MenuItem::qslinfo, QStringLiteral("QSL-mgr？"));
    addItem(qsl, MenuItem::kakunin, QStringLiteral("Ｇｅｔ出来てる？"));

    QMenu *help = addSubmenu(nullptr, "HLPMNU", QStringLiteral("Ｈｅｌｐ"));
    addItem(help, MenuItem::VERDSP, QStringLiteral("バージョン"));
    addItem(help, MenuItem::HLP, QStringLiteral("Ｈｅｌｐ"));

    // An empty, hidden entry on the bar: it still takes its slot and object name, so code can
    // reach it through item().
    addItem(nullptr, MenuItem::stateFlg, QString())->setVisible(false); // no action
}

void MainMenuBar::disableItemsWithoutAction()
{
    // Items whose window is not in the program yet, or that the program gives no action: shown
    // disabled, their tooltip saying why. An item leaves this table when its window arrives.
    struct Idle {
        MenuItem item;
        const char *why;
    };
    // Every item listed here must have been added by build, since item()'s result is used without
    // a null check.
    static const Idle idle[] = {
        { MenuItem::beepon, "ビープ音での通知はありません。「鳴らす(サウンド）」をお使いください" },
        { MenuItem::SoundLooploop, "サウンド繰り返しの設定は QOLT.INI の WAVLOOP で表示されるだけです" },
        { MenuItem::getMenkyo, "免許情報の検索はありません" },
    };
    for (const Idle &entry : idle) {
        QAction *action = item(entry.item);
        action->setEnabled(false);
        action->setToolTip(QString::fromUtf8(entry.why));
    }
    // QMenu hides action tooltips unless told otherwise, so each menu is switched on; findChildren
    // searches recursively, reaching nested submenus such as the sound menus too.
    for (QMenu *m : m_bar.findChildren<QMenu *>())
        m->setToolTipsVisible(true);
}

} // namespace qolt
