#pragma once
// The main window's side of the hand-off to the logger: its registration on the message channel
// (the logger's replies and other programs' requests come in through the MessageHook), a double
// click on a grid row handing the spot to the logger or the award table, the import of the
// logger's fields into the posting panel (Command4, Alt+R), the status bar's note of each
// hand-off, wheel scrolling of MSFlexGrid1, and the bridge's menu items (AjapaLink,
// CODECHKonoff, setHAMLOGpos, WineCheck).
//
// Single user-interface thread.

#include <QObject>
#include <QtGlobal>

#include <memory>

class QEvent;
class QStatusBar;
class QWidget;

namespace qolt {

class Browser;
class MainMenuBar;
class MessageHook;
class MessageWindow;
class PostingPanel;
class SpotGrid;
class SpotGridView;
struct ProgramServices;

class LoggerHandOffPart : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QWidget *window = nullptr; // its title is the registration's title
        PostingPanel *panel = nullptr;
        SpotGrid *grid = nullptr; // the grid MSFlexGrid1 shows
        SpotGridView *gridView = nullptr;
        QStatusBar *statusBar = nullptr;
        Browser *browser = nullptr; // reloaded when another program asks
    };
    LoggerHandOffPart(ProgramServices &services, const MainMenuBar &menus, const Widgets &widgets);
    ~LoggerHandOffPart() override;

    // The registration on the message channel (MainHwnd); null once left.
    MessageWindow *messageWindow() const { return m_messageWindow.get(); }
    // Its handle; 0 without a registration.
    qintptr handle() const;
    // Leaves the message channel (shutdown, or ending at once).
    void leaveChannel();
    MessageHook *hook() const { return m_hook; }

    // Start-up: where spots go (the award table with AjapaLink on, else the logger), then the
    // logger's settings. Shutdown: the logger's path.
    void readTarget();
    void readLoggerSettings();
    void saveLoggerPath();

    // Command4 and Alt+R: the logger's fields into the posting panel.
    void Command4_Click();
    // The grid's double click and wheel, as the window's filter sees them; true when taken.
    bool gridEvent(QEvent *event);

private:
    void showTarget(bool awardTable);
    void MSFlexGrid1_DblClick(int mouseRow);
    // The status bar's note of a spot handed to the logger or the award table ("" : none).
    void noteHandOff(const QString &call);

    ProgramServices &m_services;
    const MainMenuBar &m_menus;
    Widgets m_widgets;
    std::unique_ptr<MessageWindow> m_messageWindow;
    MessageHook *m_hook = nullptr;
};

} // namespace qolt
