/*
 * Builds the spot viewer: a browser window that stores only its position under VIEWClusPOS, with a
 * single close item.
 */
#include "windows/viewers/ViewClusIn.h"
#include "settings/IniSections.h"

namespace qolt {

ViewClusIn::ViewClusIn(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewClusIn"), QStringLiteral("Send DX Spot"),
        { IniSection::VIEWClusPOS, IniSection::VIEWClusPOS, false }, parent)
{
    addMenuItem(QStringLiteral("end"), QStringLiteral("閉じる"), [this] { close(); });
}

} // namespace qolt
