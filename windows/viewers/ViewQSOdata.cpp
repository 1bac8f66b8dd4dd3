/*
 * Builds the log-search viewer: a browser window that stores position and size under VIEWLogPOS,
 * with close, back and forward actions. It navigates nowhere itself; the opener supplies the page.
 */
#include "windows/viewers/ViewQSOdata.h"

#include "platform/browser/Browser.h"
#include "settings/IniSections.h"

namespace qolt {

ViewQSOdata::ViewQSOdata(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewQSOdata"), QStringLiteral("DX Log Search"),
        { IniSection::VIEWLogPOS, IniSection::VIEWLogPOS, true }, parent)
{
    addMenuItem(QStringLiteral("closeLOG"), QStringLiteral("閉じる"), [this] { close(); });
    addMenuItem(QStringLiteral("GOBACK"), QStringLiteral("戻る"), [this] { browser().GoBack(); });
    addMenuItem(QStringLiteral("GOFOWARD"), QStringLiteral("進む"), [this] { browser().GoForward(); });
    // These three have no action in this window.
    addMenuItem(QStringLiteral("GOSERCH"), QStringLiteral("検索"));
    addMenuItem(QStringLiteral("GoHome"), QStringLiteral("Home"));
    addMenuItem(QStringLiteral("PNGsave"), QStringLiteral("画像データ保存"));
    // The window is the connection's context, so the link to the browser ends when the window is
    // deleted.
    connect(
        &browser(), &Browser::DocumentComplete, this, [this] { setWindowTitle(browser().LocationName()); });
}

} // namespace qolt
