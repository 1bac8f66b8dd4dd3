#include "alerting/matcher/SpotMatcher.h"

#include "alerting/matcher/AlertHit.h"
#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/ScanBusyWait.h"
#include "alerting/matcher/SourceRule.h"
#include "alerting/matcher/WaitListFault.h"
#include "alerting/matcher/WaitListFile.h"
#include "awards/SpotCodeStatus.h"
#include "countries/EntityNeeds.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

#include <QList>

#include <optional>

namespace qolt {

namespace {

constexpr int kCallBit = 1;
constexpr int kBandBit = 2;
constexpr int kQthBit = 4;
constexpr int kCodeBit = 8;

// A frequency that is not a number stays as shown.
bool readNumber(const QString &text, double &value)
{
    if (!vb::IsNumeric(text))
        return false;
    value = vb::Val(QString(text).remove(u','));
    return true;
}

QString toMhz(double kHz)
{
    return vb::Format(vb::CSng(kHz / 1000.0), QStringLiteral("#.0000"));
}

QString frequencyForBand(const SourceRule &rule, const QString &shown)
{
    double value = 0;
    switch (rule.frequency) {
    case SourceRule::Frequency::Mhz:
        return readNumber(shown, value) ? toMhz(value) : shown;
    case SourceRule::Frequency::MhzAbove1300:
        // Above 1300 the figure is kHz; 1294.0 on a domestic board is already MHz.
        return readNumber(shown, value) && value > 1300 ? toMhz(value) : shown;
    case SourceRule::Frequency::AsShown:
        break;
    }
    return shown;
}

// The frequency text up to and including its first "."; "" without one.
QString bandPrefix(const QString &frequency)
{
    const qsizetype point = frequency.indexOf(u'.');
    return point < 0 ? QString() : frequency.left(point + 1);
}

QString withoutTags(QString code)
{
    code.remove(kJccPrefix);
    code.remove(kJcgPrefix);
    code.remove(kAjaPrefix);
    return code;
}

// A character whose ANSI code is 58 or more: past the digits, one byte in CP932 (letters, signs,
// half-width kana). Kanji and full-width forms are two-byte characters, whose code reads negative.
bool isSingleByteAbove57(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 58 && u < 0x80) || (u >= 0xFF61 && u <= 0xFF9F);
}

// The code test, by the length of the wanted code. A five-character code also finds a JCG number
// followed by its town letter.
bool codeMet(const QString &wanted, int wantedLength, const QString &cell)
{
    switch (wantedLength) {
    case 4:
    case 6:
        return wanted == cell;
    case 5:
        if (cell.size() == 5)
            return wanted == cell;
        if (cell.size() == 6 && isSingleByteAbove57(cell.back()))
            return cell.contains(wanted);
        return false;
    default:
        return false;
    }
}

// One new row, read once per scan whatever the number of wait-list records.
struct PreparedRow {
    int r = 0; // grid row
    QString time; // column 0
    QString mode; // the MODE column, "" where the grid has none
    QString frequency; // as the alert line gives it
    QString frequencyShown; // column 1
    QString call; // column 2
    QString bandPrefix;
    QString qth;
    QString code; // the code compared
    QString line, title; // the row's alert line and title
    QString allLine, allTitle; // J-Cluster "ALL.": the frequency as shown
    bool needed = false; // its code is not in the operator's log on its band ("NEW" records)
};

QString joined(const QStringList &fields)
{
    return fields.join(u' ');
}

// The frequency in MHz for the band of the operator's log: J-Cluster columns are always kHz,
// elsewhere a figure above 1300 is kHz.
std::optional<double> frequencyMhz(const SourceRule &rule, const QString &shown)
{
    double value = 0;
    if (!readNumber(shown, value))
        return std::nullopt;
    if (rule.frequency == SourceRule::Frequency::Mhz || value > 1300)
        return value / 1000.0;
    return value;
}

bool neededCode(const SourceRule &rule, const SpotGrid &grid, int r, const awards::SpotCodeStatus *log)
{
    if (!log || !log->hasLog() || rule.code == SourceRule::Code::NotCompared)
        return false;
    const std::optional<double> mhz = frequencyMhz(rule, grid.TextMatrix(r, 1));
    if (!mhz)
        return false;
    const QString mode = rule.line == SourceRule::Line::JCluster ? grid.TextMatrix(r, 5) : QString();
    return log->spotStatus(grid.TextMatrix(r, 3), *mhz, mode) == awards::CodeStatus::Needed;
}

// The grid's MODE column (J-Cluster layouts), -1 when it has none.
int modeColumn(const SpotGrid &grid)
{
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == u"MODE")
            return c;
    return -1;
}

// An overseas station's entity on the row's band; nullopt for a Japanese station, a source that
// is no DX source, or with the country lookup off.
std::optional<awards::CodeStatus> entityStatus(
    const SourceRule &rule, const SpotGrid &grid, int r, const countries::EntityNeeds *entities)
{
    const bool dxSource = rule.overseas || rule.line == SourceRule::Line::Cluster;
    if (!dxSource || !entities || !entities->answersEntities())
        return std::nullopt;
    const std::optional<double> mhz = frequencyMhz(rule, grid.TextMatrix(r, 1));
    if (!mhz)
        return std::nullopt;
    return entities->entityStatus(vb::Trim(grid.TextMatrix(r, 2)), *mhz);
}

PreparedRow prepare(const SourceRule &rule, const SpotGrid &grid, int r, int modeCol,
    const awards::SpotCodeStatus *log, const countries::EntityNeeds *entities)
{
    const auto cell = [&](int c) { return grid.TextMatrix(r, c); };
    PreparedRow row;
    row.r = r;
    row.time = cell(0);
    row.frequencyShown = cell(1);
    row.call = cell(2);
    const QString frequency = frequencyForBand(rule, row.frequencyShown);
    row.frequency = rule.line == SourceRule::Line::Board || rule.line == SourceRule::Line::DxSummit
        ? row.frequencyShown
        : rule.line == SourceRule::Line::Dxscape ? vb::Trim(row.frequencyShown)
                                                 : frequency;
    if (modeCol >= 0)
        row.mode = cell(modeCol);
    row.bandPrefix = bandPrefix(frequency);
    row.qth = cell(rule.qthColumn);
    row.needed = neededCode(rule, grid, r, log);
    if (const std::optional<awards::CodeStatus> entity = entityStatus(rule, grid, r, entities))
        row.needed = *entity == awards::CodeStatus::Needed;
    switch (rule.code) {
    case SourceRule::Code::AsShown:
        row.code = cell(3);
        break;
    case SourceRule::Code::WithoutTags:
        row.code = withoutTags(cell(3));
        break;
    case SourceRule::Code::NotCompared:
        break;
    }
    switch (rule.line) {
    case SourceRule::Line::JCluster:
        row.line = joined({ vb::Right(cell(0), 5), row.call, frequency, cell(5), cell(4), row.code });
        row.title = row.call + u' ' + frequency;
        row.allLine
            = joined({ vb::Right(cell(0), 5), row.call, row.frequencyShown, cell(5), cell(4), row.code });
        row.allTitle = row.call + u' ' + row.frequencyShown;
        break;
    case SourceRule::Line::Board:
        row.line = joined({ vb::Right(cell(0), 5), row.call, row.frequencyShown, cell(5), row.code });
        row.title = row.call + u' ' + row.frequencyShown;
        break;
    case SourceRule::Line::Dxscape: {
        // The DXSCAPE cells are blank-padded; call and frequency are trimmed in the title as well.
        const QString call = vb::Trim(row.call);
        const QString shown = vb::Trim(row.frequencyShown);
        row.line = joined({ vb::Trim(cell(0)), call, shown, vb::Trim(cell(3)), QString() });
        row.title = call + u' ' + shown;
        break;
    }
    case SourceRule::Line::Cluster:
        row.line = joined({ vb::Right(cell(0), 5), row.call, frequency, cell(5), row.code });
        row.title = row.call + u' ' + frequency;
        row.allLine = joined({ vb::Right(cell(0), 5), row.call, row.frequencyShown, cell(5), row.code });
        row.allTitle = row.call + u' ' + row.frequencyShown;
        break;
    case SourceRule::Line::DxSummit:
        row.line = joined({ vb::Left(cell(0), 4), row.call, row.frequencyShown, cell(3), QString() });
        row.title = row.call + u' ' + row.frequencyShown;
        break;
    }
    return row;
}

// What the history keeps of a matching row; `all` for a J-Cluster "ALL." record, whose line
// gives the frequency as shown.
AlertHit hitOf(const QString &sourceKey, const PreparedRow &row, const AlertState &s, bool all)
{
    AlertHit hit;
    hit.sourceKey = sourceKey;
    hit.row = row.r;
    hit.spotTime = row.time;
    hit.call = vb::Trim(row.call);
    hit.frequency = all ? row.frequencyShown : row.frequency;
    hit.band = row.bandPrefix;
    hit.mode = row.mode;
    hit.code = row.code;
    hit.remarks = row.qth;
    hit.rule = waitListLine({ s.AlertBand, s.AlertCall, s.AlertCode, s.AlertQth });
    hit.line = all ? row.allLine : row.line;
    hit.title = all ? row.allTitle : row.title;
    return hit;
}

} // namespace

struct SpotMatcher::Rows {
    QString sourceKey;
    const SourceRule *rule = nullptr;
    QList<PreparedRow> rows;

    Rows(const GridRegistry &grids, const QString &sourceKey, int newRowCount,
        const awards::SpotCodeStatus *log, const countries::EntityNeeds *entities)
        : sourceKey(sourceKey)
        , rule(sourceRule(sourceKey))
    {
        const SpotGrid *grid = rule ? grids.grid(sourceKey) : nullptr;
        if (!grid)
            return;
        const int n = qBound(0, newRowCount, grid->Rows() - 1);
        rows.reserve(n);
        const int modeCol = modeColumn(*grid);
        for (int r = 1; r <= n; ++r)
            rows.append(prepare(*rule, *grid, r, modeCol, log, entities));
    }
};

SpotMatcher::SpotMatcher(AlertState &state, const GridRegistry &grids, AlertOutputs &outputs,
    QString waitListPath, const awards::SpotCodeStatus *operatorLog)
    : m_state(state)
    , m_grids(grids)
    , m_outputs(outputs)
    , m_waitListPath(std::move(waitListPath))
    , m_log(operatorLog)
{
}

void SpotMatcher::addLine(const QString &line, const QString &title)
{
    if (m_state.AlertText.isEmpty())
        m_state.AlertText = line;
    else
        m_state.AlertText += QStringLiteral("\r\n") + line;
    m_state.AlertTitle = title;
}

bool SpotMatcher::matchRows(const Rows &rows)
{
    const auto deliver = [&](const PreparedRow &row, bool all) {
        if (m_sink && !m_sink->admit(hitOf(rows.sourceKey, row, m_state, all)))
            return;
        addLine(all ? row.allLine : row.line, all ? row.allTitle : row.title);
    };
    if (!rows.rule)
        return false;
    const SourceRule &rule = *rows.rule;
    const AlertState &s = m_state;
    // Records with the code "DX" are for the overseas sources, all others for the rest; with the
    // country lookup on, "NEW" (needed entities) is for the overseas sources as well.
    const bool logLoaded = m_log && m_log->hasLog();
    const bool entityNew = rule.overseas && logLoaded && s.AlertCode == kNeededCode && m_entities
        && m_entities->answersEntities();
    if (!entityNew && rule.overseas != (s.AlertCode == u"DX"))
        return false;

    if (rule.jcluster && vb::UCase(s.AlertBand) == u"ALL.") {
        for (const PreparedRow &row : rows.rows)
            deliver(row, true);
        return true;
    }

    // "NEW" asks for codes the operator still needs; once a log is chosen it is read in the QTH
    // field as well when the code field is empty ("7,,,NEW"). Without a log both stay plain text.
    const bool neededInQth = logLoaded && s.AlertCode.isEmpty() && s.AlertQth == kNeededCode;
    const bool needed = neededInQth || (logLoaded && s.AlertCode == kNeededCode);
    const bool qthGiven = !s.AlertQth.isEmpty() && !neededInQth;
    const bool codeGiven = (!s.AlertCode.isEmpty() || neededInQth)
        && (rule.code != SourceRule::Code::NotCompared || entityNew);
    const int mask = (s.AlertCall.isEmpty() ? 0 : kCallBit) + (s.AlertBand.isEmpty() ? 0 : kBandBit)
        + (qthGiven ? kQthBit : 0) + (codeGiven ? kCodeBit : 0);
    if (mask == 0)
        return false;

    for (const PreparedRow &row : rows.rows) {
        int met = 0;
        if ((mask & kCallBit) && row.call.contains(s.AlertCall))
            met += kCallBit;
        if (mask & kBandBit) {
            const bool band = rule.band == SourceRule::BandTest::Contains
                ? row.frequencyShown.contains(s.AlertBand)
                : s.AlertBand == row.bandPrefix;
            if (band)
                met += kBandBit;
        }
        if ((mask & kQthBit) && row.qth.contains(s.AlertQth))
            met += kQthBit;
        if ((mask & kCodeBit) && (needed ? row.needed : codeMet(s.AlertCode, s.AlertCodeLen, row.code)))
            met += kCodeBit;
        if (met == mask)
            deliver(row, false);
    }
    return true;
}

void SpotMatcher::MatchSpots(const QString &sourceKey, int newRowCount)
{
    m_state.ScanBusy = 1;
    const bool examined = matchRows(Rows(m_grids, sourceKey, newRowCount, m_log, m_entities));
    // In wait-list mode the scan stays busy until the whole list has run.
    if (m_state.ListCheck != 0)
        return;
    if (examined)
        PerformAlert();
    m_state.ScanBusy = 0;
}

void SpotMatcher::WaitListScan(const QString &sourceKey, int newRowCount)
{
    m_state.ScanBusy = 1;
    const Rows rows(m_grids, sourceKey, newRowCount, m_log, m_entities);
    const bool complete
        = WaitListFile::forEachRecordOfFile(m_waitListPath, [&](const WaitListRecord &record) {
              setCriterion(m_state, record);
              matchRows(rows);
          });
    if (!complete) {
        m_state.ScanBusy = 0;
        // Told once per state of the file: a list that stays broken does not say it at every page.
        const WaitListFault fault = findWaitListFault(m_waitListPath);
        if (fault.fingerprint != m_toldFault) {
            m_toldFault = fault.fingerprint;
            m_outputs.waitListError(fault.message());
        }
        return;
    }
    m_toldFault.clear();
    PerformAlert();
    m_state.ScanBusy = 0;
    clearCriterion(m_state);
}

void SpotMatcher::ScanNewRows(const QString &sourceKey, int newRowCount)
{
    WaitWhileScanBusy(m_state);
    m_state.ToolNotified = 0;
    m_state.AlertText.clear();
    if (watchSwitch(m_state, sourceKey) != 1)
        return;
    if (m_state.ListCheck == 1)
        WaitListScan(sourceKey, newRowCount);
    else
        MatchSpots(sourceKey, newRowCount);
}

void SpotMatcher::PerformAlert()
{
    if (m_state.AlertText.isEmpty())
        return;
    // Copies: an output that lets events run must not see a later page's alert.
    const QString text = m_state.AlertText;
    const QString title = m_state.AlertTitle;
    const QDateTime at = QDateTime::currentDateTime();
    if (m_state.AlertKind == u"Mail") {
        m_outputs.notifyTool(text, title);
    } else if (m_state.AlertKind == u"Sound") {
        m_state.AlertShowing = 1;
        m_outputs.showPopup(text, title);
        m_outputs.playAlertSound();
    }
    if (m_state.LogMode == 2)
        m_outputs.appendLog(text, at);
}

} // namespace qolt
