#pragma once
// What the program offers to the desktop's application interface (ApplicationService): raising
// its window, and the named actions of its open windows. The windows implement it; the service
// only speaks D-Bus.

#include <QString>
#include <QStringList>

namespace qolt {

class ApplicationActions
{
public:
    enum class Outcome { Started, Unknown, Disabled };

    virtual ~ApplicationActions() = default;

    // Brings the main window back (from minimized or the tray) and to the front.
    virtual void activate() = 0;
    // Every action that can be started now, in a stable order.
    virtual QStringList actionNames() const = 0;
    // Starts an action after the caller's answer has gone out (an action may open a modal dialog);
    // says at once whether it will run.
    virtual Outcome start(const QString &name) = 0;
};

} // namespace qolt
