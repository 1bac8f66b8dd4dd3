/*
 * Builds the general viewer: a browser window that stores position and size under VIEWDenPOS, with
 * navigation menu items and an address bar above the page. Search and Home go to addresses from
 * the context's site list, and the image-save item has no handler. The constructor loads the first
 * address-list entry itself.
 */
#include "windows/viewers/ViewDenriso.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "settings/IniSections.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace qolt {

ViewDenriso::ViewDenriso(AppContext &context, QWidget *parent)
    : ViewerWindow(context, QStringLiteral("ViewDenriso"), QStringLiteral("汎用"),
        { IniSection::VIEWDenPOS, IniSection::VIEWDenPOS, true }, parent)
{
    addMenuItem(QStringLiteral("closeLOG"), QStringLiteral("閉じる"), [this] { close(); });
    addMenuItem(QStringLiteral("GOBACK"), QStringLiteral("戻る"), [this] { browser().GoBack(); });
    addMenuItem(QStringLiteral("GOFOWARD"), QStringLiteral("進む"), [this] { browser().GoForward(); });
    addMenuItem(QStringLiteral("GOSERCH"), QStringLiteral("検索"),
        [this] { browser().Navigate(m_context.sites.browserSearch()); });
    addMenuItem(QStringLiteral("GoHome"), QStringLiteral("Home"),
        [this] { browser().Navigate(m_context.sites.browserHome()); });
    addMenuItem(QStringLiteral("PNGsave"), QStringLiteral("画像データ保存"));

    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(QStringLiteral("アドレス→"), bar);
    label->setObjectName(QStringLiteral("Label1"));
    m_combo = new QComboBox(bar);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(true);
    // Typed text is never added to the list.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    row->addWidget(label);
    row->addWidget(m_combo, 1);
    setTopBar(bar);

    // The two list entries come from the site settings, and the entry at index 0 is the page
    // loaded at the end of the constructor.
    m_combo->addItem(m_context.sites.ionosphere());
    m_combo->addItem(m_context.sites.ionogram());
    m_combo->setCurrentIndex(0);
    connect(m_combo, &QComboBox::activated, this,
        [this](int index) { browser().Navigate(m_combo->itemText(index).trimmed()); });
    // The box and caption are refreshed after every completed load, so they also follow back,
    // forward and followed links.
    connect(&browser(), &Browser::DocumentComplete, this, [this] {
        m_combo->setEditText(browser().LocationURL());
        setWindowTitle(browser().LocationName());
    });
    // Navigation starts only after the DocumentComplete connection exists, so the first load
    // already updates the box and caption.
    browser().Navigate(m_combo->itemText(0).trimmed());
}

} // namespace qolt
