#pragma once
// "DXの国名・方位の設定": switches the country lookup of the DX spots on or off (Enabled), takes the
// operator's Maidenhead locator (Locator) and shows which cty.dat is in use and its release
// (FileVersion). OK stores the settings in section Countries of QOLT.INI and applies them at
// once; a locator that does not read is refused with a word in the window (Status).
//
// Works with the CountryBook of the AppContext. Modeless, one instance; user-interface thread.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qolt::countries {
class CountryBook;
}

namespace qolt {

class CountrySettingsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CountrySettingsWindow(countries::CountryBook &book, QWidget *parent = nullptr);

    // OK: true when the settings were taken (the window then closes).
    bool accept_Click();

private:
    void showState();

    countries::CountryBook &m_book;
    QCheckBox *m_enabled;
    QLineEdit *m_locator;
    QLabel *m_file;
    QLabel *m_status;
};

} // namespace qolt
