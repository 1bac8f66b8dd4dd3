#pragma once
// "汎用": the general page viewer (ionosphere data, maps, reference pages, help). Its address box
// `Combo1` lists two ionosphere observation pages; choosing an entry from the list goes there,
// typing alone does nothing. After each completed navigation the box shows the page address and
// the caption the page title.

#include "windows/viewers/ViewerWindow.h"

class QComboBox;

namespace qolt {

class ViewDenriso : public ViewerWindow
{
    Q_OBJECT
public:
    explicit ViewDenriso(AppContext &context, QWidget *parent = nullptr);

    QComboBox *addressBox() const { return m_combo; }

private:
    QComboBox *m_combo = nullptr;
};

} // namespace qolt
