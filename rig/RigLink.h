#pragma once
// One open connection to a rig through Hamlib: open, tune, read, close. Every call blocks until
// the rig answers or Hamlib's timeout (set short here) runs out, so RigLink is only ever used on
// the rig controller's worker thread, never on the user-interface thread.
//
// Errors come back as false with Hamlib's one-line message. A soft error (a mode the rig does not
// have, a function it lacks) is told apart from a lost connection: only the latter needs a new
// open.

#include "rig/RigSettings.h"
#include "rig/SpotTuning.h"

#include <QList>
#include <QString>

struct s_rig;

namespace qolt {

// One rig model Hamlib knows.
struct RigModelInfo {
    int model = 0;
    QString maker;
    QString name;
};

// What the rig is doing now.
struct RigReading {
    qint64 hz = 0;
    QString mode; // Hamlib's mode name: "CW", "USB", "PKTUSB" ...

    bool operator==(const RigReading &) const = default;
};

class RigLink
{
public:
    enum class Result { Ok, Soft, Lost };

    RigLink();
    ~RigLink();
    RigLink(const RigLink &) = delete;
    RigLink &operator=(const RigLink &) = delete;

    // Opens the rig of the settings; false with the reason when it cannot be reached.
    bool open(const RigSettings &settings, QString *error);
    void close();
    bool isOpen() const { return m_rig != nullptr; }

    // Sets frequency and, unless Keep, the mode (keeping the rig's filter width). The data mode is
    // the rig's packet USB, or plain USB on a rig without one.
    Result tune(const TuneRequest &request, QString *error);
    Result read(RigReading *reading, QString *error);

    // Every model Hamlib knows, sorted by maker and name.
    static QList<RigModelInfo> models();

    // The milliseconds Hamlib waits for one answer of the rig before giving up.
    static constexpr int kTimeoutMs = 1000;

private:
    s_rig *m_rig = nullptr;
};

} // namespace qolt
