#pragma once
// "DX Log Search": a search page of an outside log or QSL service chosen by the main window.
// The caption follows the page title after each completed navigation.

#include "windows/viewers/ViewerWindow.h"

namespace qolt {

class ViewQSOdata : public ViewerWindow
{
    Q_OBJECT
public:
    explicit ViewQSOdata(AppContext &context, QWidget *parent = nullptr);
};

} // namespace qolt
