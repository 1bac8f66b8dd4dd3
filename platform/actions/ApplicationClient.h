#pragma once
// Calls from outside to the QOLT running on a program folder (`qolt --action NAME`, a second
// start): each call waits at most `timeoutMs` for the answer.

#include <QDBusConnection>
#include <QString>
#include <QStringList>

namespace qolt {

struct ApplicationAnswer {
    bool ok = false;
    QString error; // why not, for the user: "no QOLT is running on ...", the program's own error
};

// Brings the running program's window to the front.
ApplicationAnswer activateRunning(
    const QDBusConnection &bus, const QString &programFolder, int timeoutMs = 5000);
// Starts one of the running program's actions ("reload", "OnajimiURL.s30").
ApplicationAnswer startRunningAction(
    const QDBusConnection &bus, const QString &programFolder, const QString &action, int timeoutMs = 5000);

// The names of the running program's actions now; `names` is filled when the answer is ok.
ApplicationAnswer listRunningActions(
    const QDBusConnection &bus, const QString &programFolder, QStringList *names, int timeoutMs = 5000);

} // namespace qolt
