#pragma once
// The rig settings, section "Rig" of QOLT.INI: whether rig control is on, which Hamlib model on
// which serial port at which speed, or the host:port of a running rigctld to talk to instead.
// A file without the section (every file written before rig control existed) reads as off.

#include <QString>

namespace qolt {

class IniStore;

struct RigSettings {
    bool enabled = false; // "Enabled": "1" or "True" (any case) is on; missing is off
    int model = 0; // "Model": Hamlib's model number; 0 none chosen
    QString port; // "Port": serial device, e.g. /dev/ttyUSB0
    int speed = 0; // "Speed": serial speed in baud; 0 keeps the model's own default
    QString rigctld; // "Rigctld": host:port; when set it is used in place of model and port

    static RigSettings read(const IniStore &ini);
    void write(IniStore &ini) const;

    // What the connection opens: the network rig model and the rigctld address when Rigctld is
    // set, else the chosen model and its port.
    int hamlibModel() const;
    QString hamlibPath() const;
    // True when there is something to open.
    bool complete() const { return hamlibModel() > 0; }

    bool operator==(const RigSettings &) const = default;
};

} // namespace qolt
