#pragma once
// The wait-list scan: compares the rows a page has just brought (rows 1 to n of the source's grid)
// with the wait list or with the single criterion of the alert settings window, collects one line
// per hit in `AlertText` (CR LF between lines) with the last hit's call and frequency in
// `AlertTitle`, and delivers the lines once per page through `AlertOutputs`.
//
// Criterion bits: call 1, band 2, QTH 4, code 8 (the code only on sources other than the overseas
// ones). Once the operator's log is loaded, the code "NEW" is met by a row whose area code is not
// in the log on the row's band; a record with an empty code and the QTH "NEW" means the same.
// Without a log both are the plain texts they always were. With the country lookup on (EntityNeeds),
// "NEW" also applies to the overseas sources and to the live cluster: an overseas station matches
// when its DXCC entity is not in the log on the row's band (a Japanese station still by its area
// code). A row matches when the bits of the tests it meets
// add up to the bits of the criteria that are given; nothing given matches nothing. On J-Cluster sources a
// band "ALL." lists every new row.
//
// Works with the process-wide alert state and the grid registry of the AppContext. Runs on the
// user-interface thread and never lets events run itself: a scan of a 10,000-record wait list is
// over in milliseconds, so no other page's handler can start in the middle of it. `ScanBusy` still
// rises and falls as the callers expect (see WaitWhileScanBusy), since the outputs may let events
// run while an alert is delivered.

#include <QByteArray>
#include <QString>

namespace qolt {

struct AlertState;
class AlertOutputs;
class AlertHitSink;

namespace awards {
class SpotCodeStatus;
}
namespace countries {
class EntityNeeds;
}

// The code of a record that asks for codes the operator still needs on the spot's band.
inline const QString kNeededCode = QStringLiteral("NEW");
class GridRegistry;

class SpotMatcher
{
public:
    // `waitListPath`: the wait list, normally `MachiList.txt` in the program's folder.
    // `operatorLog`: answers "NEW" records; without it they match nothing.
    SpotMatcher(AlertState &state, const GridRegistry &grids, AlertOutputs &outputs, QString waitListPath,
        const awards::SpotCodeStatus *operatorLog = nullptr);

    // Reads the wait list anew and matches every record against the new rows; delivers the alert
    // once at the end and clears the criterion. A missing, unreadable or broken wait list delivers
    // nothing and tells "MachiList Error" with the first bad line: once, and again only when the
    // file has changed and is still bad.
    void WaitListScan(const QString &sourceKey, int newRowCount);
    // Matches the active criterion; with the wait list off (ListCheck 0) it also delivers.
    void MatchSpots(const QString &sourceKey, int newRowCount);
    // A page handler's scan once its grid is filled: waits (bounded, in the event loop) while
    // another scan runs, resets ToolNotified and AlertText, and when the source's watch switch is
    // on runs WaitListScan (ListCheck 1) or MatchSpots.
    void ScanNewRows(const QString &sourceKey, int newRowCount);
    // Delivers AlertText by AlertKind ("Mail", "Sound", anything else nothing), and with LogMode 2
    // appends it to the alert log whatever the kind, stamped with the time the delivery began.
    void PerformAlert();

    // Every hit is offered to the sink (the alert history) before its line joins the alert text;
    // one it declines is held back. Without a sink every hit is delivered.
    void setHitSink(AlertHitSink *sink) { m_sink = sink; }
    // Answers "NEW" for overseas stations by their entity; nullptr (the default): by area code only.
    void setEntityNeeds(const countries::EntityNeeds *needs) { m_entities = needs; }

private:
    struct Rows;
    // One criterion against prepared rows; false when the record does not apply to the source or
    // gives no criterion at all.
    bool matchRows(const Rows &rows);
    void addLine(const QString &line, const QString &title);

    AlertState &m_state;
    const GridRegistry &m_grids;
    AlertOutputs &m_outputs;
    QString m_waitListPath;
    const awards::SpotCodeStatus *m_log;
    AlertHitSink *m_sink = nullptr;
    const countries::EntityNeeds *m_entities = nullptr;
    QByteArray m_toldFault; // the state of the broken wait list last told; empty when it read well
};

} // namespace qolt
