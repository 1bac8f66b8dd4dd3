/*
 * Builds the spot history window with a search tab and a band-activity tab and routes every query
 * through SpotHistory, which answers later by signal. search and refreshActivity store the id each
 * request returns, and the done handlers drop any answer whose id is not the latest, so a slow
 * older query cannot overwrite a newer one. m_result holds the last shown search result and feeds
 * the table, double clicks, zone switches and the CSV export. The activity tab asks for the heat
 * map of the chosen period and, when a key is typed, that key's time line.
 */
#include "windows/history/HistoryWindow.h"

#include "awards/AwardLog.h"
#include "awards/Bands.h"
#include "history/HistoryCsv.h"
#include "history/SpotHistory.h"
#include "platform/desktop/Desktop.h"
#include "windows/history/ActivityViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace qolt {

namespace {

// A fixed nine-hour offset with no daylight saving; it converts between UTC and the Japan wall
// time shown in the fields and tables.
constexpr qint64 kJapanOffset = 9 * 3600;

// Below 1 MiB the size is given in KB, otherwise in MB, with one decimal: 524288 bytes gives
// "512.0 KB" and 3145728 gives "3.0 MB".
QString sizeText(qint64 bytes)
{
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

// A sighting as the spot it stands for: its latest frequency, time and words.
Spot spotOfSighting(const history::Sighting &s)
{
    Spot spot;
    // sources is a bit mask indexed by SpotFeed, and the lowest set bit wins: a mask of 0b110
    // gives feed 1. With no bit set, origin.feed keeps its default.
    for (int feed = 0; feed <= int(SpotFeed::Cluster); ++feed)
        if (s.sources & (1u << feed)) {
            spot.origin.feed = SpotFeed(feed);
            break;
        }
    // A sighting keeps no separate arrival time, so both times take its last spot.
    spot.timeUtc = QDateTime::fromSecsSinceEpoch(s.lastUtc, QTimeZone::utc());
    spot.arrivedUtc = spot.timeUtc;
    spot.frequencyHz = s.frequencyHz;
    spot.call = s.call;
    spot.areaCode = s.areaCode;
    spot.mode = s.mode;
    spot.remarks = s.remarks;
    spot.reporter = s.reporter;
    return spot;
}

} // namespace

HistoryWindow::HistoryWindow(
    history::SpotHistory &history, const awards::AwardLog &log, Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_history(history)
    , m_log(log)
    , m_desktop(desktop)
    , m_call(new QLineEdit(this))
    , m_code(new QLineEdit(this))
    , m_band(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_source(new QComboBox(this))
    , m_useRange(new QCheckBox(QStringLiteral("期間"), this))
    , m_from(new QDateTimeEdit(this))
    , m_to(new QDateTimeEdit(this))
    , m_zone(new QComboBox(this))
    , m_needed(new QCheckBox(QStringLiteral("未交信のみ"), this))
    , m_asSightings(new QRadioButton(QStringLiteral("局ごと"), this))
    , m_table(new QTableWidget(this))
    , m_count(new QLabel(this))
    , m_fileSize(new QLabel(this))
    , m_activity(new QWidget(this))
    , m_period(new QComboBox(this))
    , m_heatMap(new HeatMapView(this))
    , m_timelineKey(new QLineEdit(this))
    , m_timeline(new TimelineView(this))
{
    setObjectName(QStringLiteral("SpotHistory"));
    setWindowTitle(QStringLiteral("スポット履歴"));
    // The window deletes itself when closed, so its owner must not keep using the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);

    m_call->setObjectName(QStringLiteral("CallText"));
    m_call->setPlaceholderText(QStringLiteral("JA1* や JA?ABC"));
    m_code->setObjectName(QStringLiteral("CodeText"));
    m_code->setPlaceholderText(QStringLiteral("コードの先頭"));
    m_band->setObjectName(QStringLiteral("BandCombo"));
    // Item data carries the band index, and -1 stands for all bands; query reads this data rather
    // than the shown text.
    m_band->addItem(QStringLiteral("全バンド"), -1);
    for (int b = 0; b < awards::bandCount(); ++b)
        m_band->addItem(awards::bandDisplay(b), b);
    m_mode->setObjectName(QStringLiteral("ModeCombo"));
    // The first item is empty. Since the combo is editable, query takes whatever text is in the
    // field, chosen or typed.
    m_mode->setEditable(true);
    m_mode->addItems({ QString(), QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FM"),
        QStringLiteral("AM"), QStringLiteral("FT8"), QStringLiteral("FT4"), QStringLiteral("RTTY") });
    m_source->setObjectName(QStringLiteral("SourceCombo"));
    m_source->addItem(QStringLiteral("全ソース"), -1);
    // As with bands, the data holds the feed number, or -1 for all sources.
    for (int feed = 0; feed <= int(SpotFeed::Cluster); ++feed)
        m_source->addItem(spotFeedName(SpotFeed(feed)), feed);
    m_useRange->setObjectName(QStringLiteral("UseRange"));
    m_from->setObjectName(QStringLiteral("FromTime"));
    m_to->setObjectName(QStringLiteral("ToTime"));
    for (QDateTimeEdit *edit : { m_from, m_to }) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        // With the spec set to UTC, Qt applies no local-zone conversion. query subtracts the Japan
        // offset itself when Japan time is selected.
        edit->setTimeSpec(Qt::UTC); // the fields hold the chosen zone's wall time
    }
    // The starting range is the last 24 hours in Japan wall time, matching the zone combo's first
    // item.
    const QDateTime nowJapan = QDateTime::currentDateTimeUtc().addSecs(kJapanOffset);
    m_from->setDateTime(nowJapan.addDays(-1));
    m_to->setDateTime(nowJapan);
    m_zone->setObjectName(QStringLiteral("ZoneCombo"));
    m_zone->addItems({ QStringLiteral("日本時間"), QStringLiteral("UTC") });
    m_needed->setObjectName(QStringLiteral("NeededOnly"));
    m_asSightings->setObjectName(QStringLiteral("AsSightings"));
    m_asSightings->setChecked(true);
    auto *asSpots = new QRadioButton(QStringLiteral("スポットごと"), this);
    asSpots->setObjectName(QStringLiteral("AsSpots"));
    auto *searchButton = new QPushButton(QStringLiteral("検索"), this);
    searchButton->setObjectName(QStringLiteral("SearchButton"));
    searchButton->setDefault(true);
    m_table->setObjectName(QStringLiteral("ResultTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_count->setObjectName(QStringLiteral("CountLabel"));
    m_fileSize->setObjectName(QStringLiteral("FileSizeLabel"));
    auto *exportButton = new QPushButton(QStringLiteral("CSV出力..."), this);
    exportButton->setObjectName(QStringLiteral("ExportCsv"));

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("コール"), this), 0, 0);
    form->addWidget(m_call, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("コード"), this), 0, 2);
    form->addWidget(m_code, 0, 3);
    form->addWidget(m_band, 0, 4);
    form->addWidget(m_mode, 0, 5);
    form->addWidget(m_source, 0, 6);
    form->addWidget(m_useRange, 1, 0);
    form->addWidget(m_from, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("～"), this), 1, 2, Qt::AlignCenter);
    form->addWidget(m_to, 1, 3);
    form->addWidget(m_zone, 1, 4);
    form->addWidget(m_needed, 1, 5);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_asSightings);
    kinds->addWidget(asSpots);
    form->addLayout(kinds, 1, 6);
    form->addWidget(searchButton, 1, 7);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_fileSize);
    bottom->addWidget(exportButton);
    auto *searchPage = new QWidget(this);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(form);
    searchLayout->addWidget(m_table, 1);
    searchLayout->addLayout(bottom);

    // The activity page: the heat map of the period, one call's or code's time line.
    m_period->setObjectName(QStringLiteral("PeriodCombo"));
    m_period->addItems({ QStringLiteral("24時間"), QStringLiteral("7日"), QStringLiteral("30日") });
    m_timelineKey->setObjectName(QStringLiteral("TimelineKey"));
    m_timelineKey->setPlaceholderText(QStringLiteral("コールまたはコード (JA1ABC, 1001)"));
    auto *exportMap = new QPushButton(QStringLiteral("PNG出力..."), this);
    exportMap->setObjectName(QStringLiteral("ExportHeatMap"));
    auto *exportLine = new QPushButton(QStringLiteral("PNG出力..."), this);
    exportLine->setObjectName(QStringLiteral("ExportTimeline"));
    auto *activityLayout = new QVBoxLayout(m_activity);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("期間"), this));
    top->addWidget(m_period);
    top->addWidget(new QLabel(QStringLiteral("バンド × 時刻（日本時間）のスポット数"), this));
    top->addStretch();
    top->addWidget(exportMap);
    activityLayout->addLayout(top);
    activityLayout->addWidget(m_heatMap, 2);
    auto *lineTop = new QHBoxLayout;
    lineTop->addWidget(new QLabel(QStringLiteral("時系列"), this));
    lineTop->addWidget(m_timelineKey);
    lineTop->addStretch();
    lineTop->addWidget(exportLine);
    activityLayout->addLayout(lineTop);
    activityLayout->addWidget(m_timeline, 1);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("HistoryTabs"));
    tabs->addTab(searchPage, QStringLiteral("検索"));
    tabs->addTab(m_activity, QStringLiteral("バンド活動図"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(tabs);

    connect(searchButton, &QPushButton::clicked, this, &HistoryWindow::search);
    for (QLineEdit *edit : { m_call, m_code })
        connect(edit, &QLineEdit::returnPressed, this, &HistoryWindow::search);
    connect(m_zone, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The range keeps its instants: its fields move to the other zone's wall time.
        const qint64 shift = index == 0 ? kJapanOffset : -kJapanOffset;
        m_from->setDateTime(m_from->dateTime().addSecs(shift));
        m_to->setDateTime(m_to->dateTime().addSecs(shift));
        // The stored result is redrawn under the current id, so the id check passes and the times
        // and headers switch zone without a new search.
        showResult(m_searchId, m_result);
    });
    connect(exportButton, &QPushButton::clicked, this, &HistoryWindow::exportCsv);
    // Only one of the two lists fills the table, so the row is looked up in sightings first and in
    // spots otherwise. A sighting is turned into a Spot before it is emitted.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < m_result.sightings.size())
            emit spotChosen(spotOfSighting(m_result.sightings.at(row)));
        else if (row < m_result.spots.size())
            emit spotChosen(m_result.spots.at(row));
    });
    connect(&m_history, &history::SpotHistory::searchDone, this, &HistoryWindow::showResult);
    connect(&m_history, &history::SpotHistory::written, this, &HistoryWindow::showFileSize);
    connect(&m_history, &history::SpotHistory::activityDone, this,
        [this](int id, const history::ActivityMap &map) {
            // Answers to any earlier activity request are dropped, matching the id check in
            // showResult.
            if (id != m_activityId)
                return;
            m_heatMap->setMap(map);
            emit activityShown();
        });
    connect(&m_history, &history::SpotHistory::timelineDone, this,
        [this](int id, const QList<history::Sighting> &sightings) {
            if (id != m_timelineId)
                return;
            // The span runs from the current period start to now, both taken when the answer
            // arrives.
            m_timeline->setSightings(sightings, periodStart(), QDateTime::currentSecsSinceEpoch());
            emit activityShown();
        });
    connect(m_period, &QComboBox::currentIndexChanged, this, &HistoryWindow::refreshActivity);
    connect(m_timelineKey, &QLineEdit::returnPressed, this, &HistoryWindow::refreshActivity);
    // Index 1 is the activity page, so its data is refreshed each time the tab is opened.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            refreshActivity();
    });
    connect(exportMap, &QPushButton::clicked, this,
        [this] { exportPicture(*m_heatMap, QStringLiteral("band-activity.png")); });
    connect(exportLine, &QPushButton::clicked, this,
        [this] { exportPicture(*m_timeline, QStringLiteral("timeline.png")); });
    showFileSize();
    // A search runs at once, so the window opens with the last 24 hours in the table instead of an
    // empty one.
    search();
}

bool HistoryWindow::japanTime() const
{
    return m_zone->currentIndex() == 0;
}

history::HistoryQuery HistoryWindow::query() const
{
    history::HistoryQuery q;
    q.call = m_call->text().trimmed();
    q.codeStart = m_code->text().trimmed();
    q.band = m_band->currentData().toInt();
    q.mode = m_mode->currentText().trimmed();
    q.feed = m_source->currentData().toInt();
    q.sightings = m_asSightings->isChecked();
    if (m_useRange->isChecked()) {
        const qint64 offset = japanTime() ? kJapanOffset : 0;
        // The field's seconds are Japan wall time, so subtracting the offset gives UTC. The end
        // gets 59 s added so its whole minute is included; a "to" of 12:30 covers up to 12:30:59.
        q.fromUtc = m_from->dateTime().toSecsSinceEpoch() - offset;
        q.toUtc = m_to->dateTime().toSecsSinceEpoch() - offset + 59;
    }
    if (m_needed->isChecked()) {
        // A copy of the table as it is now: the query thread reads it while the log may change.
        const auto status = std::make_shared<awards::TableCodeStatus>(m_log.table(), m_log.byMode());
        q.needed = std::make_shared<const std::function<bool(const QString &, double, const QString &)>>(
            [status](const QString &code, double mhz, const QString &mode) {
                return status->spotStatus(code, mhz, mode) == awards::CodeStatus::Needed;
            });
    }
    return q;
}

void HistoryWindow::search()
{
    // The search is still sent when the log is not loaded; only the count line explains why
    // nothing may match.
    if (m_needed->isChecked() && !m_log.loaded())
        m_count->setText(QStringLiteral("交信ログが読み込まれていません（待ち受け設定で選べます）"));
    else
        m_count->setText(QStringLiteral("検索中..."));
    // Only the result carrying this id will be shown.
    m_searchId = m_history.search(query());
}

void HistoryWindow::showResult(int id, const history::HistoryResult &result)
{
    // Stale answers are ignored, leaving m_result and the table untouched.
    if (id != m_searchId)
        return;
    m_result = result;
    const bool japan = japanTime();
    const QString zone = japan ? QStringLiteral("JST") : QStringLiteral("UTC");
    // clear removes items and header labels, so each layout below sets its columns and headers
    // afresh.
    m_table->clear();
    const auto put = [this](int row, int column, const QString &text) {
        m_table->setItem(row, column, new QTableWidgetItem(text));
    };
    const auto putCall = [this](int row, int column, const QString &call, qint64 hz, const QString &mode) {
        auto *item = new QTableWidgetItem(call);
        // The call's tooltip comes from m_countryText when one is set; otherwise the call has
        // none.
        if (m_countryText)
            item->setToolTip(m_countryText(call, hz, mode));
        m_table->setItem(row, column, item);
    };
    // Sightings are shown when present, and also when both lists are empty, so an empty result
    // keeps the sighting columns.
    if (!result.sightings.isEmpty() || result.spots.isEmpty()) {
        m_table->setColumnCount(10);
        m_table->setHorizontalHeaderLabels({ QStringLiteral("最終 ") + zone, QStringLiteral("最初 ") + zone,
            QStringLiteral("周波数"), QStringLiteral("コール"), QStringLiteral("コード"),
            QStringLiteral("モード"), QStringLiteral("スポット"), QStringLiteral("報告者数"),
            QStringLiteral("ソース"), QStringLiteral("コメント") });
        m_table->setRowCount(int(result.sightings.size()));
        for (int r = 0; r < result.sightings.size(); ++r) {
            const history::Sighting &s = result.sightings.at(r);
            put(r, 0, history::historyTime(s.lastUtc, japan));
            put(r, 1, history::historyTime(s.firstUtc, japan));
            // Hertz to kilohertz with one decimal: 7012345 Hz gives "7012.3".
            put(r, 2, QString::number(double(s.frequencyHz) / 1000.0, 'f', 1));
            putCall(r, 3, s.call, s.frequencyHz, s.mode);
            put(r, 4, s.areaCode);
            put(r, 5, s.mode);
            put(r, 6, QString::number(s.spots));
            put(r, 7, QString::number(s.reporters));
            put(r, 8, history::sourceNames(s.sources));
            put(r, 9, s.remarks);
        }
    } else {
        m_table->setColumnCount(8);
        m_table->setHorizontalHeaderLabels({ QStringLiteral("時刻 ") + zone, QStringLiteral("周波数"),
            QStringLiteral("コール"), QStringLiteral("コード"), QStringLiteral("モード"),
            QStringLiteral("ソース"), QStringLiteral("コメント"), QStringLiteral("報告者") });
        m_table->setRowCount(int(result.spots.size()));
        for (int r = 0; r < result.spots.size(); ++r) {
            const Spot &s = result.spots.at(r);
            put(r, 0, history::historyTime(s.timeUtc.toSecsSinceEpoch(), japan));
            put(r, 1, QString::number(s.kHz(), 'f', 1));
            putCall(r, 2, s.call, s.frequencyHz, s.mode);
            put(r, 3, s.areaCode);
            put(r, 4, s.mode);
            put(r, 5, spotFeedName(s.origin.feed));
            put(r, 6, s.remarks);
            put(r, 7, s.reporter);
        }
    }
    m_table->resizeColumnsToContents();
    const qsizetype shown = result.sightings.size() + result.spots.size();
    // When the history holds more matches than were returned, both counts are shown. For example,
    // a total of 5000 with 1000 rows shown gives the longer message.
    m_count->setText(shown < result.total
            ? QStringLiteral("%1 件（新しい %2 件を表示）").arg(result.total).arg(shown)
            : QStringLiteral("%1 件").arg(result.total));
    // The file size is refreshed with every result, as well as on SpotHistory's written signal.
    showFileSize();
    emit resultShown();
}

void HistoryWindow::showFileSize()
{
    m_fileSize->setText(
        QStringLiteral("ファイル %1 (%2)").arg(sizeText(m_history.fileBytes()), m_history.path()));
}

QString HistoryWindow::chooseFile(const QString &suggested, const QString &filter)
{
    // When m_chooseFile is set it replaces the save dialog and receives only the suggested name.
    // An empty answer means nothing is written.
    return m_chooseFile ? m_chooseFile(suggested)
                        : QFileDialog::getSaveFileName(this, windowTitle(), suggested, filter);
}

void HistoryWindow::exportCsv()
{
    const QString path = chooseFile(QStringLiteral("spot-history.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // The CSV is built from the last shown result, in the time zone currently selected.
    const QByteArray csv = history::historyCsv(m_result, japanTime());
    QSaveFile file(path);
    // A failed write must not be renamed over an older export.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.flush();
    // After cancelWriting the target file stays as it was. The || below then skips commit and
    // shows the message.
    if (!ok)
        file.cancelWriting();
    if (!ok || !file.commit())
        m_desktop.MsgBox(QStringLiteral("ファイルに書き込めませんでした"), QStringLiteral("QOLT"));
}

void HistoryWindow::exportPicture(QWidget &view, const QString &suggested)
{
    const QString path = chooseFile(suggested, QStringLiteral("PNG (*.png)"));
    // An empty path means the choice was cancelled, so no message is shown.
    if (!path.isEmpty() && !savePicture(view, path))
        m_desktop.MsgBox(QStringLiteral("ファイルに書き込めませんでした"), QStringLiteral("QOLT"));
}

qint64 HistoryWindow::periodStart() const
{
    static constexpr qint64 kPeriods[] = { 86400, 7 * 86400, 30 * 86400 };
    // The index is clamped to 0..2, so a combo with no selection (-1) falls back to 24 hours.
    return QDateTime::currentSecsSinceEpoch() - kPeriods[std::clamp(m_period->currentIndex(), 0, 2)];
}

void HistoryWindow::showActivity()
{
    // The tab widget is found by the object name given in the constructor, so renaming it there
    // would break this lookup.
    auto *tabs = findChild<QTabWidget *>(QStringLiteral("HistoryTabs"));
    tabs->setCurrentIndex(1);
    refreshActivity();
}

void HistoryWindow::refreshActivity()
{
    // A new heat map request goes out on every refresh. With an empty key no time-line request is
    // sent, and the view keeps what it last showed.
    m_activityId = m_history.activity(periodStart());
    if (!m_timelineKey->text().trimmed().isEmpty())
        m_timelineId = m_history.timeline(m_timelineKey->text(), periodStart());
}

} // namespace qolt
