#include "windows/viewers/ViewBeacon.h"

namespace qolt {

ViewBeacon::ViewBeacon(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewBeacon"), QStringLiteral("50MHz ビーコン"),
        { QStringLiteral("VIEWBeaPOS"), QStringLiteral("VIEWBeaPOS"), false }, parent)
{
    addMenuItem(QStringLiteral("end"), QStringLiteral("閉じる"), [this] { close(); });
}

} // namespace qolt
