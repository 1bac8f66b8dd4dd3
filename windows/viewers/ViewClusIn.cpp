#include "windows/viewers/ViewClusIn.h"

namespace qolt {

ViewClusIn::ViewClusIn(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewClusIn"), QStringLiteral("Send DX Spot"),
        { QStringLiteral("VIEWClusPOS"), QStringLiteral("VIEWClusPOS"), false }, parent)
{
    addMenuItem(QStringLiteral("end"), QStringLiteral("閉じる"), [this] { close(); });
}

} // namespace qolt
