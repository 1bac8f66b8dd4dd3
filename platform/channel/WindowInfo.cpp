/*
 * Holds a window's class name, title and owner program path. Only the title can change, so title,
 * setTitle and Describe take the mutex, while the two const fields are read without it.
 */
#include "platform/channel/WindowInfo.h"

#include <QMutexLocker>

namespace qolt {

WindowInfo::WindowInfo(const QString &className, const QString &title, const QString &programPath)
    : m_className(className)
    , m_title(title)
    , m_programPath(programPath)
{
}

QString WindowInfo::className() const
{
    return m_className;
}

QString WindowInfo::title() const
{
    QMutexLocker lock(&m_mutex);
    return m_title;
}

void WindowInfo::setTitle(const QString &title)
{
    QMutexLocker lock(&m_mutex);
    m_title = title;
}

QString WindowInfo::programPath() const
{
    return m_programPath;
}

QStringList WindowInfo::Describe() const
{
    QMutexLocker lock(&m_mutex);
    return { m_className, m_title, m_programPath };
}

} // namespace qolt
