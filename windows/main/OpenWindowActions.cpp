#include "windows/main/OpenWindowActions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace qolt {

namespace {

// The window an action belongs to: its nearest ancestor that is a window of its own (menus are
// pop-up windows and do not count).
QWidget *owningWindow(const QAction *action)
{
    for (QObject *o = action->parent(); o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->isWindow() && w->windowType() != Qt::Popup)
            return w;
    }
    return nullptr;
}

bool offered(const QAction *action)
{
    const QString name = action->objectName();
    return !name.isEmpty() && !name.startsWith(u"_q_") && !name.startsWith(u"qt_") && !action->isSeparator()
        && !action->menu();
}

} // namespace

OpenWindowActions::OpenWindowActions(QWidget &mainWindow)
    : m_main(mainWindow)
{
}

void bringToFront(QWidget &window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

void OpenWindowActions::activate()
{
    bringToFront(m_main);
}

QList<QPair<QString, QAction *>> OpenWindowActions::actions() const
{
    // The main window always (it may wait in the tray), the others while they are shown.
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &m_main && w->isVisible() && w->windowType() != Qt::Popup && !w->objectName().isEmpty())
            windows << w;
    std::stable_sort(windows.begin(), windows.end(),
        [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    windows.prepend(&m_main);

    QList<QPair<QString, QAction *>> found;
    QSet<QString> names;
    for (QWidget *window : std::as_const(windows)) {
        const QString prefix = window == &m_main ? QString() : window->objectName() + QLatin1Char('.');
        for (QAction *action : window->findChildren<QAction *>()) {
            if (!offered(action) || owningWindow(action) != window)
                continue;
            const QString name = prefix + action->objectName();
            if (!names.contains(name)) {
                names.insert(name);
                found.append({ name, action });
            }
        }
    }
    return found;
}

QStringList OpenWindowActions::actionNames() const
{
    QStringList names;
    for (const auto &entry : actions())
        names << entry.first;
    return names;
}

ApplicationActions::Outcome OpenWindowActions::start(const QString &name)
{
    for (const auto &[actionName, action] : actions()) {
        if (actionName != name)
            continue;
        if (!action->isEnabled())
            return Outcome::Disabled;
        // After the caller's answer: the action may open a modal dialog.
        QTimer::singleShot(0, action, &QAction::trigger);
        return Outcome::Started;
    }
    return Outcome::Unknown;
}

} // namespace qolt
