/*
 * Base browser window. The constructor names the window, builds a column holding a web view that
 * shows the Browser object's page, then places the window from the settings. Subclasses add menu
 * items and an optional top bar afterwards. Closing stops the page and writes the position once,
 * then the window deletes itself.
 */
#include "windows/viewers/ViewerWindow.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Twips.h"
#include "windows/main/WindowPlace.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace qolt {

ViewerWindow::ViewerWindow(AppContext &context, const QString &formName, const QString &caption,
    const Placement &placement, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_placement(placement)
{
    setObjectName(formName);
    setWindowTitle(caption);
    // With WA_DeleteOnClose, close() destroys the object, so an opener must not keep using a
    // pointer to a closed window.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The Browser is owned by this window, and the view shows its page, so navigation through
    // m_browser appears in m_view.
    m_browser = new Browser(this);
    m_view = new QWebEngineView(central);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_view->setPage(m_browser->page());
    // The browser pane fills the window.
    layout->addWidget(m_view, 1);
    setCentralWidget(central);

    // Placement runs in the base constructor, before subclasses add their menu items and top bar.
    loadPosition();
}

ViewerWindow::~ViewerWindow() = default;

void ViewerWindow::Navigate(const QString &url)
{
    m_browser->Navigate(url);
}

QAction *ViewerWindow::addMenuItem(const QString &name, const QString &caption, std::function<void()> handler)
{
    QAction *action = menuBar()->addAction(caption);
    action->setObjectName(name);
    if (handler)
        connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

void ViewerWindow::setTopBar(QWidget *bar)
{
    // Relies on the central widget's layout being the QVBoxLayout built in the constructor; index
    // 0 puts the bar above the view.
    auto *layout = static_cast<QVBoxLayout *>(centralWidget()->layout());
    layout->insertWidget(0, bar);
}

void ViewerWindow::loadPosition()
{
    IniStore &ini = m_context.ini;
    const QString p = m_placement.prefix;
    const auto top = ini.readNumber(m_placement.section, p + QStringLiteral("Top"));
    const auto left = ini.readNumber(m_placement.section, p + QStringLiteral("Left"));
    std::optional<int> width, height;
    // Windows that do not store a size still get the default size below.
    if (m_placement.storesSize) {
        width = ini.readNumber(m_placement.section, p + QStringLiteral("Width"));
        height = ini.readNumber(m_placement.section, p + QStringLiteral("Height"));
    }

    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024x768 area is assumed.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const auto onScreen
        = [](std::optional<int> v, int limitTwips) { return v && *v >= 0 && *v < limitTwips; };
    // Missing, zero or negative sizes fall back to the defaults 9600 x 7200 twips.
    const int w = width && *width > 0 ? *width : kDefaultWidth;
    const int h = height && *height > 0 ? *height : kDefaultHeight;
    resize(toPixels(w), toPixels(h));
    // placeNewWindow runs only when both keys are missing. If only one is missing, onScreen fails
    // for it and the defaults 1200, 1200 are used.
    if (!top && !left)
        placeNewWindow(*this); // never placed: stepped away from the windows already open
    else if (onScreen(top, toTwips(area.height())) && onScreen(left, toTwips(area.width())))
        move(toPixels(*left), toPixels(*top));
    else
        move(toPixels(kDefaultLeft), toPixels(kDefaultTop));
    // Every branch ends here, so even a stored in-range position is pulled back inside the screen
    // when needed.
    keepOnScreen(*this);
}

void ViewerWindow::savePosition()
{
    IniStore &ini = m_context.ini;
    const QString p = m_placement.prefix;
    // Values are written in twips, the unit loadPosition reads back.
    ini.write(m_placement.section, p + QStringLiteral("Top"), QString::number(toTwips(y())));
    ini.write(m_placement.section, p + QStringLiteral("Left"), QString::number(toTwips(x())));
    if (m_placement.storesSize) {
        ini.write(m_placement.section, p + QStringLiteral("Width"), QString::number(toTwips(width())));
        ini.write(m_placement.section, p + QStringLiteral("Height"), QString::number(toTwips(height())));
    }
}

void ViewerWindow::closeEvent(QCloseEvent *event)
{
    // Unload: stop the page and keep the place for the next time.
    if (!m_saved) {
        m_saved = true;
        m_browser->Stop();
        savePosition();
    }
    event->accept();
}

} // namespace qolt
