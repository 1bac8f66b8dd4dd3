#include "platform/desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qolt {

QString SingleInstance::folderKey(const QString &programFolder)
{
    const QString folder = QFileInfo(programFolder).absoluteFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString SingleInstance::lockPathFor(const QString &programFolder)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(
        QStringLiteral("qolt-") + folderKey(programFolder) + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString &programFolder)
    : m_folder(programFolder)
    , m_lock(std::make_unique<QLockFile>(lockPathFor(programFolder)))
{
    // The lock is held for the life of the process: never treat it as stale by age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

namespace {

// A live owner holds an advisory lock on its lock file for as long as it runs, so an empty or
// garbled lock file (left by a crash, a full disk or a hand edit) that nobody holds has no live
// owner, though QLockFile cannot tell from its content.
bool heldByNobody(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

bool SingleInstance::tryLock()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return true;
    qint64 pid = 0;
    QString host, app;
    if (m_lock->getLockInfo(&pid, &host, &app) || !heldByNobody(lockPathFor(m_folder)))
        return false;
    m_lock->removeStaleLockFile();
    return m_lock->tryLock(0);
}

} // namespace qolt
