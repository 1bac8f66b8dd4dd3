#pragma once
// The alert windows of the main window: the alert settings window MAILcfg (setMAIL), the alert
// history window (opened from its menu item or from the status-bar panel that counts the alerts
// not yet acknowledged), the wait-list editor, the award progress table with "last spotted" from
// the spot history, the country settings, and the main grid's band/mode filter and pause toolbar.
// One window of each at a time; a second click brings it forward.
//
// User-interface thread only.

#include "windows/alerts/MAILcfg.h"
#include "windows/main/MenuItems.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QAction;
class QMainWindow;
class QStatusBar;

namespace qolt {

struct AlertHistoryEntry;
class AlertHistoryWindow;
class AwardProgressWindow;
class CountrySettingsWindow;
class GridFilterBar;
class GridFilterPart;
class SpotGridView;
class WaitListEditor;
struct ProgramServices;

class AlertWindows : public QObject
{
    Q_OBJECT
public:
    // The windows are children of `mainWindow` so that they go with it; the count panel goes
    // into `statusBar`, the filter toolbar under `mainWindow`'s grid `gridView`. `menu` gives
    // the items connected here; `adopt` hands a window to the main window, which closes it at
    // shutdown.
    AlertWindows(ProgramServices &services, QMainWindow &mainWindow, QStatusBar &statusBar,
        SpotGridView &gridView, const std::function<QAction *(MenuItem)> &menu,
        std::function<void(QWidget *)> adopt);
    // Deletes the alert settings window, which writes its settings as it goes when it was never
    // closed.
    ~AlertWindows() override;

    void openMailConfig();
    AlertHistoryWindow *openAlertHistory();
    WaitListEditor *openWaitListEditor();
    void openAwardProgress();
    void openCountrySettings();

    // The alert settings window while it is open (setMAIL), null otherwise.
    MAILcfg *mailConfig() const { return m_mailcfg; }
    // The status-bar panel with the count of unacknowledged alerts, and the main grid's filter
    // toolbar.
    QAbstractButton *alertCountPanel() const { return m_alertCountPanel; }
    GridFilterBar *gridFilterBar() const;

signals:
    // The alert settings changed which wait-list indicators show.
    void waitListIndicatorsChanged();
    // The alert settings window is gone.
    void mailConfigGone();

private:
    void showAlertCount(int count);
    void handOverAlert(const AlertHistoryEntry &entry);
    // The source keys of the grids on screen now.
    QStringList shownSourceKeys() const;
    void showLastSpotted(AwardProgressWindow *window);

    ProgramServices &m_services;
    QMainWindow &m_mainWindow;
    std::function<void(QWidget *)> m_adopt;

    QAbstractButton *m_alertCountPanel = nullptr;
    GridFilterPart *m_gridFilter = nullptr;
    QPointer<MAILcfg> m_mailcfg;
    QPointer<AlertHistoryWindow> m_alertHistory;
    QPointer<WaitListEditor> m_waitListEditor;
    QPointer<AwardProgressWindow> m_awardProgress;
    QPointer<CountrySettingsWindow> m_countrySettings;
};

} // namespace qolt
