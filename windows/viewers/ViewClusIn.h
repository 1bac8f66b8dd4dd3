#pragma once
// "Send DX Spot": the DX spot entry page of an outside cluster site, and QSL information pages.

#include "windows/viewers/ViewerWindow.h"

namespace qolt {

class ViewClusIn : public ViewerWindow
{
    Q_OBJECT
public:
    explicit ViewClusIn(AppContext &context, QWidget *parent = nullptr);
};

} // namespace qolt
