/*
 * Builds the beacon viewer: a browser window that stores only its position under VIEWBeaPOS, with
 * a single close item.
 */
#include "windows/viewers/ViewBeacon.h"
#include "settings/IniSections.h"

namespace qolt {

ViewBeacon::ViewBeacon(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewBeacon"), QStringLiteral("50MHz ビーコン"),
        { IniSection::VIEWBeaPOS, IniSection::VIEWBeaPOS, false }, parent)
{
    addMenuItem(QStringLiteral("end"), QStringLiteral("閉じる"), [this] { close(); });
}

} // namespace qolt
