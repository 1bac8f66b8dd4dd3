/*
 * Holds the desktop-notification choice read at construction and writes it back in `save` only
 * when the box differs from it.
 */
#include "windows/alerts/DesktopNotifySwitch.h"

#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

DesktopNotifySwitch::DesktopNotifySwitch(IniStore &ini, QWidget *parent)
    : QCheckBox(QStringLiteral("デスクトップ通知も出す"), parent)
    , m_ini(ini)
{
    setObjectName(QStringLiteral("DesktopNotify"));
    // Any stored value other than "1", including a missing key, shows as off.
    m_loaded = m_ini.read(IniSection::MailConfig, QStringLiteral("DesktopNotify")) == u"1";
    setChecked(m_loaded);
}

void DesktopNotifySwitch::save()
{
    // An unchanged choice is not written, so a file without the key keeps lacking it.
    if (isChecked() == m_loaded)
        return;
    // `m_loaded` follows only a successful write, so a failed write is tried again on the next
    // `save`.
    if (m_ini.write(IniSection::MailConfig, QStringLiteral("DesktopNotify"),
            isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        m_loaded = isChecked();
}

} // namespace qolt
