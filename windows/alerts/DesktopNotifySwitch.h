#pragma once
// The alert settings window's switch "デスクトップ通知も出す": alerts also go to the desktop's
// notifications, beside the kind chosen (never in its place). Stored as `DesktopNotify` ("1"/"0")
// in section `MailConfig`; a file without the key has it off, and stays without it until the
// switch is changed.

#include <QCheckBox>

namespace qolt {

class IniStore;

class DesktopNotifySwitch : public QCheckBox
{
    Q_OBJECT
public:
    // Shows the stored choice.
    DesktopNotifySwitch(IniStore &ini, QWidget *parent = nullptr);
    // Writes the choice when it was changed.
    void save();

private:
    IniStore &m_ini;
    bool m_loaded = false;
};

} // namespace qolt
