#pragma once
// The main window's own settings and what it shows of the stored ones: its place and size (read at
// start, saved at the end), always on top, the data panel Frame2 shown or hidden, the reload mode,
// the DXSCAPE address and the board items the menus offer. The 配置 menu's items and the data
// panel's switch (hlwind) act here; each switch is stored as it changes.

#include <QObject>
#include <QSize>

class QGroupBox;
class QMainWindow;
class QToolBar;

namespace qolt {

class AppContext;
class Browser;
class MainMenuBar;
struct BoardItems;

// Heights of the bars inside the main window's client area, in twips; the resize rules leave 620
// twips of the client height to them.
inline constexpr int kToolbarTwips = 360;
inline constexpr int kStatusBarTwips = 300;

class WindowSettings : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QMainWindow *window = nullptr;
        QToolBar *toolbar = nullptr;
        QGroupBox *frame2 = nullptr;
        Browser *browser = nullptr;
    };
    WindowSettings(AppContext &context, const MainMenuBar &menus, const Widgets &widgets);

    // Start-up, in the window's order: the data panel shown or not; the DXSCAPE address and the
    // board items as the menus show them; the reload mode (true: every 60 seconds); the window's
    // place and size; always on top.
    void readDataPanel();
    void showSiteAddresses();
    void showBoardItems(const BoardItems &items);
    bool readReloadEvery60();
    void placeWindow();
    void readTopmost();

    // Shutdown: the window's place and size.
    void savePlace();

private:
    // The size of a window without a stored place.
    QSize firstStartSize() const;
    void setTopmost(bool on);
    void alwsfrnt_Click();
    void minwait_Click();
    void hlwind_Click();

    AppContext &m_context;
    const MainMenuBar &m_menus;
    Widgets m_widgets;
};

} // namespace qolt
