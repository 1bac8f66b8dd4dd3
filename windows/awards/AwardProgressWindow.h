#pragma once
// "アワード進捗表": the area codes of the operator's log, worked ("W") and confirmed ("C") per band,
// with each band's totals; filtered by the code's beginning (FilterText), its kind (KindCombo:
// all, JCC, JCG, ku) and, when the log is kept per mode, a mode group (ModeCombo); exported as
// CSV (ExportCsv). Follows the log: a new import refreshes the table.
//
// Works with the AwardLog of the AppContext. Modeless, one instance. User-interface thread only.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qolt {

namespace awards {
class AwardLog;
}

class AwardProgressWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AwardProgressWindow(const awards::AwardLog &log, QWidget *parent = nullptr);

    // Writes the table as shown to `path`; false when the file cannot be written.
    bool exportCsv(const QString &path) const;

private:
    void refresh();
    void chooseExportFile();

    const awards::AwardLog &m_log;
    QLineEdit *m_filter;
    QComboBox *m_kind;
    QComboBox *m_mode;
    QTableWidget *m_table;
    QLabel *m_summary;
};

} // namespace qolt
