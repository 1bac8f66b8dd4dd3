#pragma once
// Hamlib's dummy rig behind a rigctld of the test's own, on a free port of 127.0.0.1, and the
// rig's state read back with Hamlib's rigctl client. Killed when the object goes.

#include <QProcess>
#include <QString>

namespace qolt::test {

class RigctldProcess
{
public:
    // Starts rigctld -m 1 on a free port (or on `port`) and waits until it answers.
    explicit RigctldProcess(quint16 port = 0);
    ~RigctldProcess();

    bool isListening() const { return m_listening; }
    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString address() const;

    struct State {
        qint64 hz = 0;
        QString mode;
    };
    // `rigctl -m 2 -r 127.0.0.1:PORT f m`; hz 0 when it gave no answer.
    State readBack() const;

    void kill();
    // Stops and continues the process: a rig that hangs without going away.
    void pause();
    void resume();

    // A port of 127.0.0.1 that nothing listens on right now.
    static quint16 freePort();

private:
    QProcess m_process;
    quint16 m_port = 0;
    bool m_listening = false;
};

} // namespace qolt::test
