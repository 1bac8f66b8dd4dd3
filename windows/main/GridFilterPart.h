#pragma once
// One spot grid's band/mode filter and pause, wired end to end: the filter kept in section
// GridFilter under the grid's own key, its toolbar (hidden until the operator chooses it with
// `toggle()`, the choice kept under the key + "Shown"), and, given the alert center, the filter
// registered for the grid's sources so that "filtered spots do not alert" covers this grid too.
// Hiding the toolbar also lets go of a pause.

#include "windows/main/GridFilterBar.h"
#include "windows/main/SpotGridView.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;

namespace qolt {

class AlertCenter;
class IniStore;
class SpotFilter;

class GridFilterPart : public QObject
{
    Q_OBJECT
public:
    // `barParent` owns the toolbar (the window places it); `toggleName` is the objectName of the
    // menu toggle. The ini store must outlive the part.
    GridFilterPart(IniStore &ini, const QString &gridKey, SpotGridView &view, QWidget *barParent,
        const QString &toggleName, const QString &toggleText);
    // The same with a toggle the window already has (a menu item of its own table).
    GridFilterPart(
        IniStore &ini, const QString &gridKey, SpotGridView &view, QWidget *barParent, QAction *toggle);

    SpotFilter &filter() const { return *m_filter; }
    GridFilterBar *bar() const { return m_bar; }
    QAction *toggle() const { return m_toggle; }

    // Whether the grid is on screen (a grid that shares its place with others): the toolbar shows
    // only while both the grid and the toggle are on; leaving the screen lets go of a pause.
    void setShowing(bool showing);

    // The grid's hidden rows do not alert under these source keys while the center's switch is on.
    void coverAlerts(AlertCenter *center, const QStringList &sourceKeys);

private:
    void showBar();

    QPointer<SpotGridView> m_view; // the window may take its view down first
    bool m_showing = true;
    SpotFilter *m_filter;
    GridFilterBar *m_bar;
    QAction *m_toggle;
};

} // namespace qolt
