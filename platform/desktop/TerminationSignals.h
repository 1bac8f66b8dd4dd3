#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a call on the user-interface thread, so that a program
// ended from outside (the session logging out, Ctrl+C in a terminal, a script stopping the demo)
// closes its main window in the ordinary way and writes its settings.
//
// The signal handler only writes one byte into a pipe; a QSocketNotifier on the other end runs the
// callback from the event loop. A second signal while the first is being handled ends the program
// at once with the usual default action.

#include <QObject>

#include <functional>

namespace qolt {

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // `onSignal` runs on the thread that owns this object. Only one instance may exist at a time.
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_installed; }

private:
    void handle();

    std::function<void()> m_onSignal;
    bool m_installed = false;
};

} // namespace qolt
