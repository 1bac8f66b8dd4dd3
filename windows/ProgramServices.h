#pragma once
// What every window reaches of the running program: the services it owns (app/Program.h builds
// them in order and tears them down in reverse once every window is gone). A window keeps this
// by reference for its whole life; it is the one way from a window to a service.

namespace qolt {

class AlertCenter;
class AlertHandoff;
class AppContext;
class Desktop;
class LoggerBridge;
class MessageChannel;
class RigControl;
class SoundPlayer;
class SpotAct;
class SpotStream;
class ToolNotifier;
class WindowAlertOutputs;
namespace history {
class SpotHistory;
}

struct ProgramServices {
    AppContext &context; // settings store and the shared state
    Desktop &desktop; // message boxes, file dialogs, starting programs
    MessageChannel &channel; // other programs' windows
    LoggerBridge &bridge; // the logger and the award table
    SoundPlayer &soundPlayer;
    ToolNotifier &notifier; // the notification tool
    RigControl &rig; // off until chosen
    // Every source's new spots, as values: what the band map, the spot history and the country
    // lookup listen to (the wait-list scan keeps reading the grids).
    SpotStream &spots;
    // Tune the rig when rig control is on, then hand the spot to the logger or the award table.
    SpotAct &spotAct;
    AlertCenter &alertCenter; // the alert history, repeats held back, grid filters' alerts
    WindowAlertOutputs &alertOutputs; // pop-up, sound, notification tool, alert log
    // Where every page's new rows go: onto the spot stream, then into the alert cycle.
    AlertHandoff &alerts;
    // The alert cycle alone, for a source that publishes its spots itself (the cluster).
    AlertHandoff &alertCycle;
    history::SpotHistory *history; // null while [History] Record=0
};

} // namespace qolt
