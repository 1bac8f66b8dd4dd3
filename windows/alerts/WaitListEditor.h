#pragma once
// The wait-list editor "待ち受けリストの編集": the records of MachiList.txt as a table (band, call,
// QTH, code) to add to, remove from and edit, each record checked by the scan's own rules (a
// record that can never match says so), a preview of which rows of the grids shown now the list
// matches, and saving in the file's own form (see WaitListDocument): atomic, the old file kept
// when the save fails. The next scan reads what was saved.
//
// One instance, modeless, kept by its owner. User-interface thread only.

#include "alerting/center/WaitListDocument.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qolt {

class GridRegistry;

namespace awards {
class SpotCodeStatus;
}

class WaitListEditor : public QWidget
{
    Q_OBJECT
public:
    // `shownSources`: the source keys of the grids on screen now, for the preview.
    WaitListEditor(QString path, const GridRegistry &grids, std::function<QStringList()> shownSources,
        const awards::SpotCodeStatus *operatorLog, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QPlainTextEdit *preview() const { return m_preview; }
    const WaitListDocument &document() const { return m_document; }

    void addRecord();
    void removeSelected();
    // Writes the list; false (with a message) when a record cannot be written or the file cannot.
    bool save();
    void showPreview();

signals:
    void saved();

private:
    void load();
    void fillRow(int row);
    void cellEdited(int row, int column);
    void showCheck(int row);
    QList<WaitListRecord> records() const;

    QString m_path;
    const GridRegistry &m_grids;
    std::function<QStringList()> m_shownSources;
    const awards::SpotCodeStatus *m_log;
    WaitListDocument m_document;
    QTableWidget *m_table;
    QPlainTextEdit *m_preview;
    QLabel *m_status;
    QPushButton *m_save;
    bool m_filling = false;
};

} // namespace qolt
