#pragma once
// SubWindowFrame: what the two compact sub-windows share. Each watches two sources without a
// browser: an upper grid MSFlexGrid3 and a lower grid MSFlexGrid4, each filled from its own
// transfer control (Inet13, Inet14) on the fetch cycle of Timer11, with the transfer states in the
// status menus SiteFlg3 and SiteFlg4 of the menu bar, the indicators Image3 and Image4, and the
// menus frmCls (close), sndonoff (one arrival-sound switch per grid, stored at once under
// WAVONOFF) and SubHelp.
//
// Shared behaviour: the window opens where it was last closed (section subWWWPOS, shared by both
// windows); both fetches start when it opens, then Timer11 fetches the two sources in turn; a
// right-button press shows the cell under the pointer in lower case and the release writes it in
// upper case; a double click tunes the rig and hands the row to the logger bridge; Esc releases a
// wait for a running wait-list scan (ScanBusy 0); the wheel never scrolls a grid by itself. The
// CODE cells carry the operator's log marks, as in the main grid. Closing the
// window (frmCls or the window's own close) unloads it: SubWindowMode and ScanBusy 0, the timer
// and transfers stopped, the main window's shared count reset, the position written and the main
// window's data panel and reload timer handed back (SubWindowHost).
//
// The two windows (frmSubWindow, frmSubWindowin) add their sources, layouts, transfer-state rules
// and the differences of their grid events.
//
// Lifetime: a closed window deletes itself, but only once no handler of it is still running: a
// page handler lets events run while the alert cycle works, and the window may be closed then.
// Single user-interface thread.

#include "core/SubWindowRules.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "windows/ProgramServices.h"

#include <QMainWindow>
#include <QPoint>

#include <optional>
#include <utility>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace qolt {

class AppContext;
class GridFilterPart;
class SpotGridView;
class SubWindowHost;
class Transfer;

class SubWindowFrame : public QMainWindow
{
    Q_OBJECT
public:
    ~SubWindowFrame() override;

    // Loads the window: position, sound switches, grid layouts, shows it, starts the fetch cycle
    // and both fetches. Once per window.
    void Form_Load();

    // Starts a GET of the source's address on its transfer control now, whatever the cycle's
    // turn. A transfer still running keeps its request (the control refuses a second one).
    void fetchNow(SubGrid grid);

    // The fetch cycle's interval: 30 s unless a test shortens it (before or after the load).
    void setFetchInterval(int ms);

    // Controls, for the main window and tests.
    SpotGrid &grid(SubGrid which) { return which == SubGrid::Upper ? m_grid3 : m_grid4; }
    SpotGridView *MSFlexGrid3() const { return m_view3; }
    SpotGridView *MSFlexGrid4() const { return m_view4; }
    // A grid's band/mode filter and pause (menu "絞り込み", toolbar hidden until chosen).
    GridFilterPart &gridFilter(SubGrid which) const
    {
        return which == SubGrid::Upper ? *m_filter3 : *m_filter4;
    }
    Transfer &Inet13() const { return *m_inet13; }
    Transfer &Inet14() const { return *m_inet14; }
    QTimer *Timer11() const { return m_timer11; }
    QLabel *Image3() const { return m_image3; }
    QLabel *Image4() const { return m_image4; }
    QAction *frmCls() const { return m_frmCls; }
    QMenu *sndonoff() const { return m_sndonoff; }
    QAction *SubHelp() const { return m_subHelp; }
    QAction *SiteFlg3() const { return m_siteFlg3; }
    QAction *SiteFlg4() const { return m_siteFlg4; }
    // The wheel flag of a grid: 1 while it has the focus or the pointer last moved over it.
    int wheelFlag(SubGrid which) const { return m_wheelFlag[which == SubGrid::Upper ? 0 : 1]; }
    bool unloaded() const { return m_unloaded; }

protected:
    // One arrival-sound switch of the sndonoff menu: its control name, caption and WAVONOFF key.
    struct SoundSwitch {
        const char *name;
        QString caption;
        QString key;
    };
    SubWindowFrame(ProgramServices &services, SubWindowHost &host, const QString &name,
        const QString &caption, const SoundSwitch &upper, const SoundSwitch &lower);

    // The window's own parts.
    virtual QString address(SubGrid which) const = 0;
    // The grid's source as its status menu names it ("J-ｸﾗｽﾀ Wait12"): two menus of one number
    // would not say which is which.
    virtual QString statusName(SubGrid which) const = 0;
    // The source key the grid is scanned and tuned under.
    virtual QString sourceKey(SubGrid which) const = 0;
    // Lays both grids out (load step 4) and sizes the window where it sizes itself.
    virtual void layOutGrids() = 0;
    // The per-window state of the page parsers back to its start.
    virtual void resetPageState() = 0;
    // A state of a grid's transfer control (Transfer's numbers; kRequestSent when a fetch starts).
    virtual void transferStateChanged(SubGrid which, int state) = 0;
    // Right button over a cell (row 0 is the header): by default lower case on the press and upper
    // case on the release, header included.
    virtual void rightPressed(SubGrid which, int row, int col);
    virtual void rightReleased(SubGrid which, int row, int col);
    // Whether the wheel scrolls the grid whose wheel flag is set, one row per wheel message.
    virtual bool wheelScrolls() const { return false; }
    // Unload: whether the main window's J-Cluster top serial is reset too, and what the window
    // writes besides its position.
    virtual bool sharesJCluster() const { return false; }
    virtual void saveOnUnload() { }

    // The state a fetch reports when it starts: the control's "request sent".
    static constexpr int kRequestSent = 6;

    // The first `maxChars` characters of the transfer's response, upper-cased.
    QString responseText(SubGrid which, int maxChars);
    // The alert cycle for a grid's changed page: its arrival sound only while the grid's sound
    // switch is checked.
    AlertHandoff &alerts(SubGrid which) { return which == SubGrid::Upper ? m_alerts3 : m_alerts4; }
    QAction *soundSwitch(SubGrid which) const { return which == SubGrid::Upper ? m_snd3 : m_snd4; }
    SubFetchTurns &turns() { return m_turns; }
    void setStatus(SubGrid which, const QString &text);
    // After state 11 or 12 of a grid's transfer: the status says what went wrong with the page
    // (an error status, no whole answer, a page cut at its size limit, or, when `page` is given,
    // a page that is no HTML at all).
    void notePageProblem(SubGrid which, const QString *page = nullptr);
    QLabel *label3() const { return m_label3; }
    QWidget *gridArea() const { return m_area; }

    // Marks a handler that may let events run; the window is not deleted before it ends.
    class Running
    {
    public:
        explicit Running(SubWindowFrame &window);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        SubWindowFrame &m_window;
    };

    ProgramServices &m_services;
    AppContext &m_context;
    SubWindowHost &m_host;

    // The grid's hidden rows do not alert under these keys when the operator chose so.
    void coverAlerts(SubGrid which, const QStringList &sourceKeys);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Forwards a grid's changed page to the main window's cycle, its sound behind the switch.
    class GatedAlerts : public AlertHandoff
    {
    public:
        GatedAlerts(AlertHandoff &alerts, QAction *&soundSwitch);
        void arrivalSound(const QString &sourceKey) override;
        void scanNewRows(const QString &sourceKey, int newRowCount) override;
        void newRows(const QString &sourceKey, int newRowCount) override;

    private:
        AlertHandoff &m_alerts;
        QAction *&m_switch;
    };

    QAction *addSoundSwitch(const SoundSwitch &sound);
    void fetch(SubGrid which);
    void Timer11_Timer();
    void Form_Unload();
    void doubleClick(SubGrid which, int mouseRow);
    void setWheelFlag(SubGrid which, int flag);
    void scrollByWheel(int delta);
    // The grid a watched object belongs to, and whether it is the header.
    std::optional<SubGrid> gridOf(QObject *watched, bool *header) const;
    void disposeWhenIdle();

    SpotGrid m_grid3, m_grid4;
    SpotGridView *m_view3 = nullptr;
    SpotGridView *m_view4 = nullptr;
    GridFilterPart *m_filter3 = nullptr;
    GridFilterPart *m_filter4 = nullptr;
    QWidget *m_area = nullptr;
    Transfer *m_inet13 = nullptr;
    Transfer *m_inet14 = nullptr;
    QTimer *m_timer11 = nullptr;
    QLabel *m_image3 = nullptr;
    QLabel *m_image4 = nullptr;
    QLabel *m_label3 = nullptr;
    QAction *m_frmCls = nullptr;
    QMenu *m_sndonoff = nullptr;
    QAction *m_snd3 = nullptr;
    QAction *m_snd4 = nullptr;
    QAction *m_subHelp = nullptr;
    QAction *m_siteFlg3 = nullptr;
    QAction *m_siteFlg4 = nullptr;
    QString m_sndKey3, m_sndKey4;
    GatedAlerts m_alerts3 { m_services.alerts, m_snd3 };
    GatedAlerts m_alerts4 { m_services.alerts, m_snd4 };

    SubFetchTurns m_turns;
    int m_fetchIntervalMs = 30000;
    int m_wheelFlag[2] = { 0, 0 };
    // The cell a right-button press lowered, written in upper case again on the release.
    std::optional<std::pair<SubGrid, QPoint>> m_rightPressed;
    bool m_loaded = false;
    bool m_unloaded = false;
    int m_running = 0;
    bool m_disposeRequested = false;
};

} // namespace qolt
