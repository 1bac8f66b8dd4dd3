#pragma once
// The band maps of a running program: the one set of marks fed by the spot stream, the band plan,
// the open map windows, and their places kept in section BandMap of QOLT.INI (written a moment
// after a map opens, closes, zooms, pans or moves, and once more when the main window closes; the
// maps closed by the program's own end stay in the list and come back at the next start).
//
// The main window hands in what a map needs (the stream, the log's needed codes, tune and act)
// and tells it the rig's frequency. User-interface thread only.

#include "awards/SpotCodeStatus.h"
#include "bandmap/BandPlan.h"
#include "bandmap/SpotMarks.h"
#include "windows/bandmap/BandMapWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace qolt {

class IniStore;

class BandMapPart : public QObject
{
    Q_OBJECT
public:
    // `adopt` gets every map made (the main window closes them with itself). The maps of the
    // settings open when `mainWindow` first shows, and are kept when it closes (both may be null).
    BandMapPart(IniStore &ini, const QString &programFolder, SpotStream &stream,
        const awards::SpotCodeStatus *log, BandMapActions actions, std::function<void(QWidget *)> adopt,
        QWidget *mainWindow = nullptr, QObject *parent = nullptr);
    ~BandMapPart() override;

    // Opens a map of a band (or brings its open map forward); `followRig`: the map that follows
    // the rig's band (one at most).
    BandMapWindow *open(int band, bool followRig = false);
    QList<BandMapWindow *> maps() const;

    // The rig's frequency, none while it is off or not connected.
    void setRigHz(std::optional<qint64> hz);

    // Opens the maps of the settings (once, at start-up).
    void restore();
    // Writes the open maps now.
    void save();
    // The program is ending: the maps it closes now stay in the settings.
    void closing();

    bandmap::SpotMarks &marks() { return m_marks; }
    const bandmap::BandPlan &plan() const { return m_plan; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BandMapWindow *make(int band, bool followRig);
    void mapClosed(BandMapWindow *window);

    IniStore &m_ini;
    bandmap::BandPlan m_plan;
    bandmap::SpotMarks m_marks;
    BandMapActions m_actions;
    std::function<void(QWidget *)> m_adopt;
    QList<QPointer<BandMapWindow>> m_maps;
    std::optional<qint64> m_rigHz;
    QTimer m_saveSoon;
    bool m_closing = false;
    bool m_restored = false;
};

} // namespace qolt
