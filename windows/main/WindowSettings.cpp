/*
 * Reads the main window's settings from the INI file and writes them back, keeping the menu check
 * marks in step. Places and sizes are stored in twips and converted to pixels. placeWindow
 * restores the stored place, or uses a first-start size when none is usable, and always finishes
 * with keepOnScreen. The menu handlers for staying on top, minimising and showing the data panel
 * act at once and store the choice.
 */
#include "windows/main/WindowSettings.h"

#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Twips.h"
#include "settings/IniSections.h"
#include "windows/main/MainMenuBar.h"
#include "windows/main/WindowPlace.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace qolt {

namespace {

// A window without a stored place opens at the screen's corner at a size that shows the menus,
// the toolbar, the page and the widest data panel (J-Cluster's, 13675 by 3455 twips with its
// margins) below at least this much of the page.
constexpr int kWidestPanelTwips = 13675 + 2 * 60;
// These are the panel height and the page height, in twips, that the first-start height leaves
// room for.
constexpr int kTallestPanelTwips = 3100 + 400;
constexpr int kFirstPageTwips = 5400;
// A stored width or height that is no number.
constexpr int kDefaultWidth = 7875;
// The default width and height are used only when a stored value is present but not a number.
constexpr int kDefaultHeight = 5640;

// A stored whole number; nothing when the text is no number.
std::optional<int> number(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are ignored; empty or non-numeric text gives nothing.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

WindowSettings::WindowSettings(AppContext &context, const MainMenuBar &menus, const Widgets &widgets)
    : m_context(context)
    , m_menus(menus)
    , m_widgets(widgets)
{
    connect(menus.item(MenuItem::alwsfrnt), &QAction::triggered, this, &WindowSettings::alwsfrnt_Click);
    connect(menus.item(MenuItem::minwait), &QAction::triggered, this, &WindowSettings::minwait_Click);
    connect(menus.item(MenuItem::hlwind), &QAction::triggered, this, &WindowSettings::hlwind_Click);
}

void WindowSettings::readDataPanel()
{
    // A missing key reads as "1", so the data panel is shown by default.
    m_context.main.dataPanelShown
        = m_context.ini.read(IniSection::HLwindow, QStringLiteral("HLwindowon"), QStringLiteral("1")) == u"1";
    m_menus.item(MenuItem::hlwind)->setChecked(m_context.main.dataPanelShown);
}

void WindowSettings::showSiteAddresses()
{
    const bool japan = m_context.main.DxscapeUrl == m_context.sites.dxscapeJapanPage();
    m_menus.item(MenuItem::JA25)->setChecked(japan);
    m_menus.item(MenuItem::WW25)->setChecked(!japan);
}

void WindowSettings::showBoardItems(const BoardItems &items)
{
    const auto showItem = [this](MenuItem name, bool on) {
        QAction *item = m_menus.item(name);
        item->setVisible(on);
        item->setEnabled(on);
    };
    showItem(MenuItem::jx2bbbAJAnet, items.ajanet);
    showItem(MenuItem::jx2bbb, items.qrvBoard);
    // The SSB item is hidden only when the QRV board is off; otherwise its state is left
    // unchanged.
    if (!items.qrvBoard)
        showItem(MenuItem::jx2bbbSSB, false);
    m_menus.item(MenuItem::BBB_line)->setVisible(items.qrvBoard);
    showItem(MenuItem::jx2bbbSSB2, items.realtimeBoard);
    showItem(MenuItem::jx2bbbNK, items.newBoard);
}

bool WindowSettings::readReloadEvery60()
{
    // Only the exact text "True" counts; anything else means the other choice.
    const bool every60
        = m_context.ini.read(IniSection::WWWTimer, QStringLiteral("WWWTM60")) == QStringLiteral("True");
    m_menus.item(MenuItem::sec60)->setChecked(every60);
    m_menus.item(MenuItem::sec00)->setChecked(!every60);
    return every60;
}

void WindowSettings::placeWindow()
{
    IniStore &ini = m_context.ini;
    const QString section = IniSection::WWWPOS;
    // Without a stored top, the window opens at 0,0 at the first-start size, whatever the other
    // keys hold.
    const auto storedTop = ini.readOptional(section, QStringLiteral("WWWPOSTop"));
    const QString storedLeft = ini.read(section, QStringLiteral("WWWPOSLeft"));
    // A missing width reads as 7755, while a stored width that is not a number falls back to
    // kDefaultWidth.
    const QString storedWidth = ini.read(section, QStringLiteral("WWWPOSWidth"), QStringLiteral("7755"));
    const QString storedHeight = ini.read(section, QStringLiteral("WWWPOSHeight"));

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int screenHeight = toTwips(area.height());
    const int screenWidth = toTwips(area.width());

    int top = 0, left = 0;
    std::optional<QSize> stored;
    if (storedTop) {
        top = number(*storedTop).value_or(0);
        // A top outside the screen is reset to 0, but the stored left and size are still used.
        if (top < 0 || top >= screenHeight)
            top = 0;
        const auto l = number(storedLeft);
        // The stored size is used only with a usable left. A missing, negative or off-screen left,
        // for example -200, gives the first-start size instead.
        if (l && *l >= 0 && *l < screenWidth) {
            left = *l;
            stored = QSize(toPixels(number(storedWidth).value_or(kDefaultWidth)),
                toPixels(number(storedHeight).value_or(kDefaultHeight)));
        }
    }
    QMainWindow &window = *m_widgets.window;
    window.move(toPixels(left), toPixels(top));
    // expandedTo keeps a stored size of zero or less at least 1 by 1 pixel.
    window.resize(stored ? stored->expandedTo(QSize(1, 1)) : firstStartSize());
    // A stored place partly off the screen (a smaller screen now) comes wholly onto it.
    keepOnScreen(window);
}

QSize WindowSettings::firstStartSize() const
{
    const QMenuBar *menuBar = m_widgets.window->menuBar();
    // The width is the widest of the menu bar, the toolbar and the J-Cluster panel.
    const int width = std::max(
        { menuBar->sizeHint().width(), m_widgets.toolbar->sizeHint().width(), toPixels(kWidestPanelTwips) });
    // Only the menu bar's height comes from its size hint; the rest is fixed twips for the
    // toolbar, the page, the panel and the status bar.
    const int height = menuBar->sizeHint().height()
        + toPixels(kToolbarTwips + kFirstPageTwips + kTallestPanelTwips + kStatusBarTwips);
    return { width, height };
}

void WindowSettings::readTopmost()
{
    const bool topmost
        = m_context.ini.read(IniSection::WWWPOS, QStringLiteral("WWWWinpos")) == QStringLiteral("True");
    m_menus.item(MenuItem::alwsfrnt)->setChecked(topmost);
    setTopmost(topmost);
}

void WindowSettings::savePlace()
{
    const QMainWindow &window = *m_widgets.window;
    IniStore &ini = m_context.ini;
    const QString position = IniSection::WWWPOS;
    ini.write(position, QStringLiteral("WWWPOSTop"), QString::number(toTwips(window.y())));
    ini.write(position, QStringLiteral("WWWPOSLeft"), QString::number(toTwips(window.x())));
    ini.write(position, QStringLiteral("WWWPOSWidth"), QString::number(toTwips(window.width())));
    ini.write(position, QStringLiteral("WWWPOSHeight"), QString::number(toTwips(window.height())));
}

void WindowSettings::setTopmost(bool on)
{
    QMainWindow &window = *m_widgets.window;
    // When the flag already matches, nothing is done, which avoids the hide and show below.
    if (bool(window.windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window flag hides the window; bring it back without moving it.
    if (visible)
        window.show();
}

void WindowSettings::alwsfrnt_Click()
{
    // The check mark was flipped by the click.
    const bool on = m_menus.item(MenuItem::alwsfrnt)->isChecked();
    // The window flag is changed before the choice is stored, and it is stored as "True" or
    // "False", the texts readTopmost compares against.
    setTopmost(on);
    m_context.ini.write(IniSection::WWWPOS, QStringLiteral("WWWWinpos"),
        on ? QStringLiteral("True") : QStringLiteral("False"));
}

void WindowSettings::minwait_Click()
{
    // A window that is already minimised is left as it is.
    if (!m_widgets.window->isMinimized())
        m_widgets.window->showMinimized();
}

void WindowSettings::hlwind_Click()
{
    QAction *item = m_menus.item(MenuItem::hlwind);
    // While a sub-window is open the data panel stays as it is.
    if (m_context.main.SubWindowMode != 0) {
        // Flipping the check mark back undoes the click, so the menu keeps showing the panel's
        // real state.
        item->setChecked(!item->isChecked());
        return;
    }
    // The click has already flipped the mark: checked now means it was unchecked before.
    if (item->isChecked()) {
        m_widgets.frame2->show();
        m_context.main.dataPanelShown = true;
        // The browser is refreshed only when the panel is shown again.
        m_widgets.browser->Refresh();
    } else {
        m_widgets.frame2->hide();
        m_context.main.dataPanelShown = false;
    }
    // The choice is written as "1" or "0", the values readDataPanel reads.
    m_context.ini.write(IniSection::HLwindow, QStringLiteral("HLwindowon"),
        m_context.main.dataPanelShown ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt
