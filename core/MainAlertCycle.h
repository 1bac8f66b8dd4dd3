#pragma once
// The main window's alert cycle of a changed page (the AlertHandoff of its parsers and of the
// page dispatcher): the source's arrival sound (settings section WAVPOS) when arrival sounds are
// on ("2") and no alert pop-up is showing, one round of pending events, then the scan of the new
// rows, which waits (bounded) for a running scan, resets ToolNotified and AlertText and scans under
// the source's watch switch.

#include "parsers/AlertHandoff.h"

#include <functional>

namespace qolt {

class AppContext;
class SpotMatcher;

class MainAlertCycle : public AlertHandoff
{
public:
    // `playSound` starts a sound file without waiting for its end.
    using PlaySound = std::function<void(const QString &path)>;
    MainAlertCycle(AppContext &context, SpotMatcher &matcher, PlaySound playSound);

    void arrivalSound(const QString &sourceKey) override;
    void scanNewRows(const QString &sourceKey, int newRowCount) override;

    // The arrival sound file of a source key ("" when the key has none).
    QString arrivalSoundFile(const QString &sourceKey) const;

private:
    AppContext &m_context;
    SpotMatcher &m_matcher;
    PlaySound m_playSound;
};

} // namespace qolt
