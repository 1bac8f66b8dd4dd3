/*
 * Builds the country-settings dialog from the CountryBook's current settings and keeps the file
 * line in step with the book. showState runs at construction, after each OK and on every changed
 * signal from the book. OK goes through accept_Click, which checks the locator, hands the enabled
 * flag and locator to CountryBook::apply, and closes the dialog only when apply answers true.
 * Cancel closes without touching the book.
 */
#include "windows/countries/CountrySettingsWindow.h"

#include "countries/CountryBook.h"
#include "countries/Locator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qolt {

CountrySettingsWindow::CountrySettingsWindow(countries::CountryBook &book, QWidget *parent)
    : QDialog(parent)
    , m_book(book)
{
    setObjectName(QStringLiteral("CountrySettings"));
    setWindowTitle(QStringLiteral("DXの国名・方位の設定"));
    m_enabled = new QCheckBox(QStringLiteral("DXスポットに国名・方位・未交信DXCCを表示する"), this);
    m_enabled->setObjectName(QStringLiteral("Enabled"));
    m_locator = new QLineEdit(this);
    m_locator->setObjectName(QStringLiteral("Locator"));
    m_locator->setPlaceholderText(QStringLiteral("PM95vq"));
    // At most eight characters can be typed; whether they form a locator is left to isLocator at
    // OK.
    m_locator->setMaxLength(8);
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("FileVersion"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *hint
        = new QLabel(QStringLiteral("新しい cty.dat をプログラムフォルダに置くと、そちらを使います。"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("自局のロケーター"), m_locator);
    form->addRow(QStringLiteral("国ファイル"), m_file);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    // The accepted signal goes to this lambda rather than QDialog::accept. A refused locator or a
    // failed store therefore leaves the dialog open, with the reason in Status.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (accept_Click())
            close();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(&m_book, &countries::CountryBook::changed, this, &CountrySettingsWindow::showState);

    m_enabled->setChecked(m_book.settings().enabled);
    m_locator->setText(m_book.settings().locator);
    showState();
}

void CountrySettingsWindow::showState()
{
    // Checked in order: lookup off, then no file found (the book's load error is shown), then the
    // version or a fallback word together with the file's path.
    if (!m_book.enabled()) {
        m_file->setText(QStringLiteral("(オフ)"));
        return;
    }
    if (m_book.filePath().isEmpty()) {
        m_file->setText(QStringLiteral("読めません: %1").arg(m_book.loadError()));
        return;
    }
    const QString version = m_book.version().isEmpty() ? QStringLiteral("版不明") : m_book.version();
    m_file->setText(QStringLiteral("%1  (%2)").arg(version, m_book.filePath()));
}

bool CountrySettingsWindow::accept_Click()
{
    const QString locator = m_locator->text().trimmed();
    // An empty field skips the check, so clearing the locator is accepted and passed on as empty.
    if (!locator.isEmpty() && !countries::isLocator(locator)) {
        m_status->setText(QStringLiteral("ロケーターが読めません (例: PM95vq)"));
        return false;
    }
    // When apply answers false, the status line says so and false keeps the window open. The typed
    // values stay in the fields.
    const bool stored = m_book.apply({ m_enabled->isChecked(), locator });
    m_status->setText(
        stored ? QString() : QStringLiteral("QOLT.INI に書き込めませんでした (今回だけ有効です)"));
    // The file line is refreshed here directly, without waiting for the book's changed signal.
    showState();
    return stored;
}

} // namespace qolt
