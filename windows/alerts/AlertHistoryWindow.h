#pragma once
// The alert history window "アラート履歴": every alert, newest at the top, with its Japan time,
// source, the spot's fields and the criterion that matched; unacknowledged alerts in bold, repeats
// held back marked "重複". Acknowledge the selected alerts or all of them; export the history as
// CSV; a double click hands the alert's spot on (to the logger, and to the rig when rig control
// is on: the owner's `handOver`).
//
// Works on the AlertCenter's history, which it follows as alerts arrive. One instance, modeless,
// kept by its owner. User-interface thread only.

#include "alerting/center/AlertHistory.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTableView;

namespace qolt {

class AlertHistoryModel;

class AlertHistoryWindow : public QWidget
{
    Q_OBJECT
public:
    using HandOver = std::function<void(const AlertHistoryEntry &entry)>;
    AlertHistoryWindow(AlertHistory &history, HandOver handOver, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }
    // The history entry shown in a view row (row 0 is the newest).
    int entryOfRow(int viewRow) const;

    void acknowledgeSelected();
    void acknowledgeAll();
    // Asks for a file and writes the history there; false when it was cancelled or could not be
    // written.
    bool exportCsv();
    // Who answers "which file?" for the export (tests); unset, the save dialog asks.
    using SaveFileChooser = std::function<QString()>;
    void setSaveFileChooser(SaveFileChooser choose) { m_chooseFile = std::move(choose); }
    // The view row double-clicked.
    void handOverRow(int viewRow);

private:
    AlertHistory &m_history;
    HandOver m_handOver;
    AlertHistoryModel *m_model;
    QTableView *m_table;
    QLabel *m_count;
    SaveFileChooser m_chooseFile;
};

} // namespace qolt
