#pragma once
// "スポット履歴": searches the spot history by call (with * and ?), the area code's beginning,
// band, mode, source and time range (shown in Japan time or UTC), and "未交信のみ" (codes the
// operator's log still needs on the band); lists sightings or single spots, newest first, with
// their count, and the file's size. A double click acts on the spot (spotChosen); the results
// export as CSV. "バンド活動図" shows the band activity by hour of day and one call's or code's
// sightings on a time line, each exportable as PNG.
//
// Works with the SpotHistory (asked without waiting; answers arrive by signal), the award log and
// the Desktop service. Modeless, one instance. User-interface thread only.

#include "history/HistoryTypes.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qolt {

class Desktop;
class HeatMapView;
class TimelineView;

namespace awards {
class AwardLog;
}
namespace history {
class SpotHistory;
}

class HistoryWindow : public QWidget
{
    Q_OBJECT
public:
    HistoryWindow(history::SpotHistory &history, const awards::AwardLog &log, Desktop &desktop,
        QWidget *parent = nullptr);

    // Runs the search the form describes (the answer fills the table when it arrives).
    void search();
    // The question the form describes now.
    history::HistoryQuery query() const;
    const history::HistoryResult &result() const { return m_result; }
    bool japanTime() const;

    // What the export buttons ask for a file: the save dialog unless replaced (tests); "" cancels.
    using SaveFileChooser = std::function<QString(const QString &suggested)>;
    void setSaveFileChooser(SaveFileChooser choose) { m_chooseFile = std::move(choose); }

    // The country of a call for the call cells' tooltips (entity, zone, heading and distance);
    // none by default.
    using CountryText = std::function<QString(const QString &call, qint64 frequencyHz, const QString &mode)>;
    void setCountryText(CountryText text) { m_countryText = std::move(text); }

    // The activity part: its period (0: 24 hours, 1: 7 days, 2: 30 days) and pictures.
    void showActivity();
    HeatMapView *heatMap() const { return m_heatMap; }
    TimelineView *timeline() const { return m_timeline; }

signals:
    void spotChosen(const qolt::Spot &spot);
    // The answer to the latest search is in the table.
    void resultShown();
    // The activity pictures were refreshed from the history.
    void activityShown();

private:
    void showResult(int id, const history::HistoryResult &result);
    void showFileSize();
    void exportCsv();
    void exportPicture(QWidget &view, const QString &suggested);
    void refreshActivity();
    qint64 periodStart() const;
    QString chooseFile(const QString &suggested, const QString &filter);

    history::SpotHistory &m_history;
    const awards::AwardLog &m_log;
    CountryText m_countryText;
    Desktop &m_desktop;
    SaveFileChooser m_chooseFile;
    int m_searchId = 0, m_activityId = 0, m_timelineId = 0;
    history::HistoryResult m_result;
    bool m_resultJapanTime = true;

    QLineEdit *m_call;
    QLineEdit *m_code;
    QComboBox *m_band;
    QComboBox *m_mode;
    QComboBox *m_source;
    QCheckBox *m_useRange;
    QDateTimeEdit *m_from;
    QDateTimeEdit *m_to;
    QComboBox *m_zone;
    QCheckBox *m_needed;
    QRadioButton *m_asSightings;
    QTableWidget *m_table;
    QLabel *m_count;
    QLabel *m_fileSize;
    QWidget *m_activity;
    QComboBox *m_period;
    HeatMapView *m_heatMap;
    QLineEdit *m_timelineKey;
    TimelineView *m_timeline;
};

} // namespace qolt
