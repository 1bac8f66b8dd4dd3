#pragma once
// The single-instance rule: one running QOLT per program folder. The lock is a file in the user's
// runtime folder, named after the program folder, held for the life of the process. A lock left by
// a process that no longer runs is taken over (QLockFile checks the owner's process id), and so is
// an empty or garbled lock file that no running process holds.
//
// Take it in main before any window is built; a second start that cannot take it ends at once.

#include <QString>

#include <memory>

class QLockFile;

namespace qolt {

class SingleInstance
{
public:
    explicit SingleInstance(const QString &programFolder);
    ~SingleInstance();

    // True when this process now holds the lock (never waits).
    bool tryLock();

    // Where the lock of a program folder lives.
    static QString lockPathFor(const QString &programFolder);
    // A short key of the folder's absolute path (16 hex digits), shared by the lock's file name and
    // the program's name on the session bus.
    static QString folderKey(const QString &programFolder);

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace qolt
