#pragma once
// The running program: owns every service the windows use and builds them in the order they
// depend on each other; they go in reverse order when the program ends, after every window.
// Windows get them through ProgramServices (windows/ProgramServices.h).
//
// The context (settings store and shared state) and the desktop are made first by the caller,
// which may set them up before anything reads them (tests point the sites at a simulator).
//
// Single user-interface thread.

#include "model/SpotStream.h"
#include "parsers/AlertHandoff.h"
#include "windows/ProgramServices.h"

#include <memory>

namespace qolt {

class AlertCenter;
class LoggerBridge;
class MainAlertCycle;
class Media;
class MessageChannel;
class RigControl;
class SoundPlayer;
class SpotAct;
class SpotMatcher;
class SpotPublishing;
class ToolNotifier;
class WindowAlertOutputs;
class WineRelay;
namespace history {
class SpotHistory;
}

class Program
{
public:
    Program(AppContext &context, Desktop &desktop);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    ProgramServices &services() { return *m_services; }
    AppContext &context() { return m_context; }

    // Where the alert cycle of every page goes after its spots are published: the program's own
    // (pop-up, sounds, notification tool, log) unless another is set; null: no alerts at all.
    void setAlertHandoff(AlertHandoff *alerts) { m_cycleSwitch.target = alerts; }

private:
    AppContext &m_context;
    Desktop &m_desktop;
    std::unique_ptr<Media> m_media;
    std::unique_ptr<SoundPlayer> m_soundPlayer;
    std::unique_ptr<WineRelay> m_wineRelay;
    std::unique_ptr<MessageChannel> m_channel;
    std::unique_ptr<LoggerBridge> m_bridge;
    std::unique_ptr<ToolNotifier> m_notifier;
    std::unique_ptr<RigControl> m_rig;
    SpotStream m_spots;
    std::unique_ptr<SpotAct> m_spotAct;
    // Outlives the matcher, which offers it every hit.
    std::unique_ptr<AlertCenter> m_alertCenter;
    // Listens to the spot stream; writes what waits when it goes.
    std::unique_ptr<history::SpotHistory> m_history;
    std::unique_ptr<WindowAlertOutputs> m_alertOutputs;
    std::unique_ptr<SpotMatcher> m_matcher;
    std::unique_ptr<MainAlertCycle> m_alertCycle;
    // The program's alert cycle, or what was set in its place.
    class CycleSwitch : public AlertHandoff
    {
    public:
        AlertHandoff *target = nullptr;
        void newRows(const QString &key, int count) override
        {
            if (target)
                target->newRows(key, count);
        }
        void arrivalSound(const QString &key) override
        {
            if (target)
                target->arrivalSound(key);
        }
        void scanNewRows(const QString &key, int count) override
        {
            if (target)
                target->scanNewRows(key, count);
        }
    };
    CycleSwitch m_cycleSwitch;
    std::unique_ptr<SpotPublishing> m_publishing;
    std::unique_ptr<ProgramServices> m_services;
};

} // namespace qolt
