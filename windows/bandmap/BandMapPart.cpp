/*
 * Owns the marks and band plan shared by every band map window and keeps the list of open maps in
 * step with the settings. Maps are made through make(), which wires state changes to a one-second
 * single-shot timer that calls save(); save() writes only when the stored states differ. By
 * watching the main window, it restores the saved maps after the first show. On close it saves and
 * then sets m_closing, so windows closed afterwards stay in the list and are not written out.
 */
#include "windows/bandmap/BandMapPart.h"

#include "bandmap/BandMapSettings.h"
#include "settings/IniStore.h"

#include <QEvent>

namespace qolt {

using namespace bandmap;

BandMapPart::BandMapPart(IniStore &ini, const QString &programFolder, SpotStream &stream,
    const awards::SpotCodeStatus *log, BandMapActions actions, std::function<void(QWidget *)> adopt,
    QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_ini(ini)
    , m_plan(BandPlan::load(programFolder))
    , m_marks(log)
    , m_actions(std::move(actions))
    , m_adopt(std::move(adopt))
{
    m_marks.setMaxAgeMinutes(readMaxAgeMinutes(ini));
    m_marks.listen(stream);
    // Each change restarts the single-shot timer, so a burst of moves or zooms is written once, a
    // second after the last one.
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(1000);
    connect(&m_saveSoon, &QTimer::timeout, this, &BandMapPart::save);
    if (mainWindow)
        mainWindow->installEventFilter(this);
}

bool BandMapPart::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !m_restored)
        QTimer::singleShot(0, this, &BandMapPart::restore); // once the main window has its place
    else if (event->type() == QEvent::Close)
        closing();
    // The event is never consumed; the main window still handles its own show and close.
    return QObject::eventFilter(watched, event);
}

BandMapPart::~BandMapPart()
{
    // Maps still open use the marks and the plan: they go first.
    for (const QPointer<BandMapWindow> &map : std::as_const(m_maps))
        if (map) {
            // Disconnected first so no signal from the dying window reaches this object's slots
            // while its members are being torn down.
            disconnect(map, nullptr, this, nullptr);
            delete map.data();
        }
}

QList<BandMapWindow *> BandMapPart::maps() const
{
    QList<BandMapWindow *> open;
    // Windows deleted elsewhere leave null QPointers in m_maps; they are skipped here, not
    // removed.
    for (const QPointer<BandMapWindow> &map : m_maps)
        if (map)
            open.append(map);
    return open;
}

BandMapWindow *BandMapPart::make(int band, bool followRig)
{
    auto *map = new BandMapWindow(m_marks, m_plan, m_actions, band, followRig);
    m_maps.append(map);
    connect(map, &BandMapWindow::stateChanged, this, [this] {
        if (!m_closing)
            m_saveSoon.start();
    });
    connect(map, &BandMapWindow::closed, this, &BandMapPart::mapClosed);
    if (m_adopt)
        m_adopt(map);
    // A new map starts with the rig frequency already known instead of waiting for the next
    // change.
    map->setRigHz(m_rigHz);
    return map;
}

BandMapWindow *BandMapPart::open(int band, bool followRig)
{
    for (BandMapWindow *map : maps())
        if (map->followsRig() == followRig && (followRig || map->band() == band)) {
            map->show();
            map->raise();
            map->activateWindow();
            return map;
        }
    BandMapWindow *map = make(band, followRig);
    map->show();
    m_saveSoon.start();
    return map;
}

void BandMapPart::mapClosed(BandMapWindow *window)
{
    if (m_closing)
        return;
    // Ignored once closing, so maps shut by the program's end remain in the list that was just
    // saved.
    m_maps.removeAll(window);
    m_saveSoon.start();
}

void BandMapPart::setRigHz(std::optional<qint64> hz)
{
    m_rigHz = hz;
    for (BandMapWindow *map : maps())
        map->setRigHz(hz);
}

void BandMapPart::restore()
{
    if (m_restored)
        return;
    m_restored = true;
    for (const MapState &state : readMapStates(m_ini)) {
        BandMapWindow *map = make(state.band, state.followRig);
        map->applyState(state);
        map->show();
    }
    m_saveSoon.stop(); // nothing changed yet
}

void BandMapPart::save()
{
    m_saveSoon.stop();
    QList<MapState> states;
    for (BandMapWindow *map : maps())
        states.append(map->state());
    // Unchanged settings are not written again.
    if (readMapStates(m_ini) != states)
        writeMapStates(m_ini, states);
}

void BandMapPart::closing()
{
    if (m_closing)
        return;
    // Saves before setting the flag; after it, state changes and closes schedule nothing.
    save();
    m_closing = true;
}

} // namespace qolt
