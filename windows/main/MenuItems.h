#pragma once
// Every item of the main window's menu bar, as a name the compiler checks. Each item keeps its
// control name as its QObject object name (tools, tests and desktop actions find it by that name);
// the code reaches it through frmBrowser::menu(MenuItem), so a misspelt item does not compile.
//
// One list gives both the enum and the object names, in menu order; numbered items
// (setSound1..6, Sound_Test1..6) follow each other.

#include <cstddef>

namespace qolt {

// clang-format off
#define QOLT_MENU_ITEMS(X)                                                                         \
    /* the menu bar's exit */                                                                      \
    X(Pend)                                                                                        \
    /* 設定 */                                                                                      \
    X(setHAMLOGpos) X(CODECHKonoff) X(WineCheck) X(hlset) X(alwsfrnt) X(minwait) X(minwaitTray) X(beepoff) X(sndon) \
    X(beepon) X(rltimer) X(sec60) X(sec00) X(sndline)                                              \
    X(setSound1) X(setSound2) X(setSound3) X(setSound4) X(setSound5) X(setSound6)                  \
    X(Sound_Test1) X(Sound_Test2) X(Sound_Test3) X(Sound_Test4) X(Sound_Test5) X(Sound_Test6)      \
    X(Sound_TestStop) X(sndloopline) X(SoundLooploop) X(hlgrdline) X(hlwind) X(line_dxs)           \
    X(JA25) X(WW25) X(ajapa1) X(AjapaLink) X(Lmail) X(setMAIL) X(alertHistory) X(machiEditor)          \
    X(gridFilter) X(AwardProgress) X(countrySetup) X(spotHistory) X(rigSetup)                      \
    /* reload, top page, sub-windows */                                                            \
    X(reload) X(goTOP) X(subWinDXIN) X(subWin_IN) X(bandMap)                                       \
    /* 情報サイト */                                                                                 \
    X(jx2bbb) X(jx2bbbSSB) X(jx2bbbNK) X(jx2bbbSSB2) X(jx2bbbAJAnet) X(BBB_line) X(gojarl)        \
    X(gomapion) X(gomapfan) X(gomapfanYAMA) X(GOMSWORLD) X(GOMAPSEKAI) X(dennrisou) X(yohou)       \
    X(baecon) X(getMenkyo)                                                                         \
    /* posting, QSL, help, the hidden state item */                                                \
    X(sendDxspot) X(qslinfo) X(kakunin) X(VERDSP) X(HLP) X(stateFlg)
// clang-format on

enum class MenuItem {
#define QOLT_MENU_ITEM_ENUM(name) name,
    QOLT_MENU_ITEMS(QOLT_MENU_ITEM_ENUM)
#undef QOLT_MENU_ITEM_ENUM
};

inline constexpr const char *kMenuItemNames[] = {
#define QOLT_MENU_ITEM_NAME(name) #name,
    QOLT_MENU_ITEMS(QOLT_MENU_ITEM_NAME)
#undef QOLT_MENU_ITEM_NAME
};

inline constexpr std::size_t kMenuItemCount = sizeof(kMenuItemNames) / sizeof(kMenuItemNames[0]);

// The object name of an item ("sndon").
constexpr const char *menuItemName(MenuItem item)
{
    return kMenuItemNames[std::size_t(item)];
}

// The n-th item of a numbered run: numbered(MenuItem::setSound1, 3) is setSound3.
constexpr MenuItem numbered(MenuItem first, int n)
{
    return MenuItem(int(first) + n - 1);
}

} // namespace qolt
