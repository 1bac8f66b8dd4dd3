#pragma once
// "アワード進捗表": the area codes of the operator's log, worked ("W") and confirmed ("C") per band,
// with each band's totals; filtered by the code's beginning (FilterText), its kind (KindCombo:
// all, JCC, JCG, ku) and, when the log is kept per mode, a mode group (ModeCombo); exported as
// CSV (ExportCsv: a save dialog, then the file; a file that cannot be written is told in a message
// box). Follows the log: a new import refreshes the table. Given the spot history's answer, each
// cell tells when its code was last spotted on its band (tooltip; in the cell with "最終スポット").
//
// Works with the AwardLog of the AppContext and the Desktop service. Modeless, one instance.
// User-interface thread only.

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace qolt {

class Desktop;

namespace awards {
class AwardLog;
}

class AwardProgressWindow : public QWidget
{
    Q_OBJECT
public:
    AwardProgressWindow(const awards::AwardLog &log, Desktop &desktop, QWidget *parent = nullptr);

    // Writes the table as shown to `path`; false when the file cannot be written.
    bool exportCsv(const QString &path) const;

    // What the export button asks for the file: the save dialog unless replaced (tests); "" is a
    // cancel.
    using SaveFileChooser = std::function<QString()>;
    void setSaveFileChooser(SaveFileChooser choose) { m_chooseFile = std::move(choose); }

    // When each code (award key) was last spotted per band, seconds UTC (from the spot history).
    void setLastSpotted(const QHash<QString, QHash<int, qint64>> &lastSpotted);

private:
    void refresh();
    void chooseExportFile();

    const awards::AwardLog &m_log;
    Desktop &m_desktop;
    SaveFileChooser m_chooseFile;
    QLineEdit *m_filter;
    QComboBox *m_kind;
    QComboBox *m_mode;
    QTableWidget *m_table;
    QLabel *m_summary;
    QCheckBox *m_showLastSpotted;
    QHash<QString, QHash<int, qint64>> m_lastSpotted;
};

} // namespace qolt
