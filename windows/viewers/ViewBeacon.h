#pragma once
// "50MHz ビーコン": the 50 MHz beacon list, a local page in the program's folder.

#include "windows/viewers/ViewerWindow.h"

namespace qolt {

class ViewBeacon : public ViewerWindow
{
    Q_OBJECT
public:
    explicit ViewBeacon(AppContext &context, QWidget *parent = nullptr);
};

} // namespace qolt
