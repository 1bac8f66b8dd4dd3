#pragma once
// The main window's menu bar: every menu and item with its object name and caption, in menu
// order, and the table through which the code reaches an item (MenuItems.h). It only builds the
// menus: the window and its parts connect the items to what they do. Items the program gives no
// action stay disabled, their tooltip saying why.

#include "windows/main/MenuItems.h"

#include <QString>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace qolt {

class MainMenuBar
{
public:
    // Builds every menu into `bar`, which keeps the menus and items.
    explicit MainMenuBar(QMenuBar &bar);

    QAction *item(MenuItem item) const { return m_items[std::size_t(item)]; }

    // An item of `menu` (of the menu bar itself when null); "-" makes a separator. Parts that
    // add their own items later (the band maps) use these too.
    QAction *addItem(QMenu *menu, MenuItem item, const QString &caption);
    QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption);

private:
    QAction *addCheckItem(QMenu *menu, MenuItem item, const QString &caption);
    void build();
    void disableItemsWithoutAction();

    QMenuBar &m_bar;
    std::array<QAction *, kMenuItemCount> m_items {};
};

} // namespace qolt
