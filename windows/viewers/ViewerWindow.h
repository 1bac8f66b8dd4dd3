#pragma once
// A small browser window that shows outside pages for its opener and remembers its place on the
// screen (in twips, in its own settings section). Load places it from the settings, with a default
// placement when nothing is stored or a stored top or left lies outside the screen; closing it
// unloads it (the object is deleted) and writes the position keys.
//
// The opener creates the window on first use, navigates it and shows it.

#include <QMainWindow>

class QWebEngineView;

namespace qolt {

class AppContext;
class Browser;

class ViewerWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Placement {
        QString section; // e.g. "VIEWLogPOS"
        QString prefix; // key prefix, e.g. "VIEWLogPOS" gives "VIEWLogPOSTop"
        bool storesSize; // Width and Height keys too
    };

    ViewerWindow(AppContext &context, const QString &formName, const QString &caption,
        const Placement &placement, QWidget *parent = nullptr);
    ~ViewerWindow() override;

    Browser &browser() { return *m_browser; }
    QWebEngineView *webView() const { return m_view; }
    // Shows a page in the browser pane.
    void Navigate(const QString &url);

    // Default placement in twips when nothing usable is stored.
    static constexpr int kDefaultTop = 1200, kDefaultLeft = 1200, kDefaultWidth = 9600, kDefaultHeight = 7200;

protected:
    // Adds a menu-bar item (objectName = name); `handler` may be empty for items with no action.
    QAction *addMenuItem(const QString &name, const QString &caption, std::function<void()> handler = {});
    // Widgets above the browser pane (the address box of the general viewer).
    void setTopBar(QWidget *bar);
    void closeEvent(QCloseEvent *event) override;

    AppContext &m_context;

private:
    void loadPosition();
    void savePosition();

    Placement m_placement;
    Browser *m_browser = nullptr;
    QWebEngineView *m_view = nullptr;
    bool m_saved = false;
};

} // namespace qolt
