#pragma once
// The alert settings window's part for the operator's own log: the log files (ADIF or the
// logger's CSV) whose area codes mark the grids and answer "NEW" wait-list records, chosen with
// the file-open dialog, with a progress bar while they are read and what the last reading found.
//
// Works with the AwardLog of the AppContext (which stores the list at once and imports it in the
// background) and the Desktop service. User-interface thread only.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;

namespace qolt {

class Desktop;

namespace awards {
class AwardLog;
}

class AwardLogFilesBox : public QGroupBox
{
    Q_OBJECT
public:
    AwardLogFilesBox(awards::AwardLog &log, Desktop &desktop, QWidget *parent = nullptr);

    void addFile();
    void removeSelected();

private:
    void showFiles();
    void showSummary();

    awards::AwardLog &m_log;
    Desktop &m_desktop;
    QListWidget *m_files;
    QCheckBox *m_byMode;
    QProgressBar *m_progress;
    QLabel *m_summary;
};

} // namespace qolt
