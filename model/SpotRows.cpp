/*
 * Turns grid rows into Spot values. A fixed table maps each source key to a feed and pane, and it
 * also runs in reverse. The key then chooses which columns hold the area code, remarks, reporter
 * and mode text. spotOfRow reads one row: the time cell through three accepted formats, the
 * frequency through a number pattern, and the mode by the first known word. newSpotsOfGrid walks
 * the new rows from the bottom up, so the result is oldest first, and it drops rows without a
 * call.
 */
#include "model/SpotRows.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "platform/text/Narrow.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <cmath>

namespace qolt {

namespace {

// Holds a pointer to one of the SourceKey constants rather than a copy of it.
struct KeyOrigin {
    const QString *key;
    SpotFeed feed;
    SpotPane pane;
};

// A function-local static, so the table is built on first use rather than at static
// initialisation. Each feed and pane pair appears once, which keeps sourceKeyForOrigin
// unambiguous. The live cluster has only a Main entry, and DX Summit has no sub-window entry.
const std::array<KeyOrigin, 14> &keyOrigins()
{
    static const std::array<KeyOrigin, 14> origins { {
        { &SourceKey::JCLUSTER, SpotFeed::JCluster, SpotPane::Main },
        { &SourceKey::JCLUSTER1, SpotFeed::JCluster, SpotPane::SubWindow },
        { &SourceKey::DXSCAPE, SpotFeed::Dxscape, SpotPane::Main },
        { &SourceKey::DXSCAPE2, SpotFeed::Dxscape, SpotPane::SubWindow },
        { &SourceKey::DXSUMIT, SpotFeed::DxSummit, SpotPane::Main },
        { &SourceKey::IN50M, SpotFeed::Board50, SpotPane::Main },
        { &SourceKey::IN50M2, SpotFeed::Board50, SpotPane::SubWindow },
        { &SourceKey::IN144M, SpotFeed::Board144, SpotPane::Main },
        { &SourceKey::IN144M2, SpotFeed::Board144, SpotPane::SubWindow },
        { &SourceKey::CWIDO, SpotFeed::CwBoard, SpotPane::Main },
        { &SourceKey::CWIDO2, SpotFeed::CwBoard, SpotPane::SubWindow },
        { &SourceKey::BBB, SpotFeed::QrvBoard, SpotPane::Board },
        { &SourceKey::BBBSSB, SpotFeed::SsbBoard, SpotPane::Board },
        { &SourceKey::CLUSTER, SpotFeed::Cluster, SpotPane::Main },
    } };
    return origins;
}

// Mode words and whether they are sound-card data modes.
const QHash<QString, bool> &modeWords()
{
    // Built once by the lambda. The value is true for sound-card data modes and false for voice,
    // CW, FM-like and RTTY words.
    static const QHash<QString, bool> words = [] {
        QHash<QString, bool> w;
        for (const char *name : { "SSB", "CW", "USB", "LSB", "FM", "WIRES", "AM", "RTTY" })
            w.insert(QLatin1String(name), false);
        for (const char *name :
            { "FT8", "FT4", "WS", "JT65", "JT9", "JT4", "Q65", "MSK144", "FST4", "FST4W", "WSPR", "JS8",
                "PSK", "PSK31", "PSK63", "BPSK", "BPSK31", "QPSK", "OLIVIA", "MFSK", "CONTESTIA", "THOR",
                "DOMINO", "HELL", "SSTV", "PACKET", "PKT", "DATA", "DIGI", "DIGITAL", "VARA", "ARDOP" })
            w.insert(QLatin1String(name), true);
        return w;
    }();
    return words;
}

bool isJCluster(const QString &key)
{
    return key == SourceKey::JCLUSTER || key == SourceKey::JCLUSTER1;
}

bool isBandBoard(const QString &key)
{
    return key == SourceKey::IN50M || key == SourceKey::IN144M || key == SourceKey::IN50M2
        || key == SourceKey::IN144M2;
}

const QTimeZone &japanTime()
{
    // A fixed +9 hour offset with no daylight saving.
    static const QTimeZone zone(9 * 3600);
    return zone;
}

// The year that puts month/day nearest before `now` (at most a day ahead).
QDate dateNearestBefore(int month, int day, const QDate &today)
{
    // Tries this year, then last year, and takes the first valid date no later than tomorrow. With
    // today early in January, 12/31 falls after tomorrow in this year, so last year is used. A
    // month or day that is valid in neither year gives an invalid date.
    for (int year : { today.year(), today.year() - 1 }) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= today.addDays(1))
            return date;
    }
    return {};
}

QString areaCodeIn(const QString &text)
{
    // The text is upper-cased before matching, so "jcc#1001" yields "JCC#1001". Only the first
    // code in the text is returned.
    static const QRegularExpression code(QStringLiteral("(?:JCC|JCG|AJA)#[0-9A-Z]+"));
    const QRegularExpressionMatch match = code.match(text.toUpper());
    return match.hasMatch() ? match.captured(0) : QString();
}

} // namespace

// The key must match exactly, including case.
std::optional<SpotOrigin> spotOriginForKey(const QString &sourceKey)
{
    for (const KeyOrigin &o : keyOrigins())
        if (*o.key == sourceKey)
            return SpotOrigin { o.feed, o.pane };
    return std::nullopt;
}

// A feed with no entry for the pane, such as DX Summit in a sub-window, gives "".
QString sourceKeyForOrigin(const SpotOrigin &origin)
{
    // The watch and the cluster's history read under the main window's keys.
    const SpotPane pane
        = origin.pane == SpotPane::Watch || origin.pane == SpotPane::Backfill ? SpotPane::Main : origin.pane;
    for (const KeyOrigin &o : keyOrigins())
        if (o.feed == origin.feed && o.pane == pane)
            return *o.key;
    return {};
}

// Column 5 means something different in each layout. It is MODE in the J-Cluster grids and the
// remarks or comment elsewhere. The band boards join their two remark cells with a space.
QString rowModeText(const SpotGrid &grid, int row, const QString &sourceKey)
{
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    if (isJCluster(sourceKey))
        return cell(5);
    if (sourceKey == SourceKey::CWIDO || sourceKey == SourceKey::CWIDO2)
        return QStringLiteral("CW");
    if (sourceKey == SourceKey::BBBSSB)
        return QStringLiteral("SSB");
    if (isBandBoard(sourceKey))
        return cell(3) + QLatin1Char(' ') + cell(5); // Remarks1 and Remarks2
    return cell(5); // the remarks of the DX pages and the QRV board, the live cluster's comment
}

// Splitting on every run of non-alphanumerics makes "ft8/cw" into FT8 and CW, and the function
// returns FT8 because it comes first in the text. A mode word must be a whole token, so "CWT"
// matches nothing. "PSK-31" gives PSK.
QString modeWordIn(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Z0-9]+"));
    const QStringList tokens = NarrowWidth(text).toUpper().split(separators, Qt::SkipEmptyParts);
    for (const QString &token : tokens)
        if (modeWords().contains(token))
            return token == QLatin1String("WIRES") ? QStringLiteral("FM") : token;
    return {};
}

// A word that is not in the table reads as false.
bool isDataModeWord(const QString &word)
{
    return modeWords().value(word, false);
}

// Only plain digits with at most one dot pass, with no sign or exponent. For example, "14,025.5"
// loses its comma and becomes 14025.5, which is at least 1300, so it gives 14025500 Hz. "7.025"
// gives 7025000 Hz. "7.0.2" and "" give 0.
qint64 frequencyHzOfText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    QString t = NarrowWidth(text);
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (!number.match(t).hasMatch())
        return 0;
    const double value = t.toDouble();
    // 1300 or more is kHz; below is MHz.
    return std::llround(value >= 1300 ? value * 1e3 : value * 1e6);
}

// The three formats are tried in turn on the trimmed, upper-cased cell. A cell that none of them
// fits, or one whose hour, minute, day or month is out of range, gives an invalid QDateTime.
QDateTime spotTimeOfCell(const QString &cell, const QDateTime &nowUtc)
{
    static const QRegularExpression zulu(QStringLiteral("^(\\d{2})(\\d{2})Z$"));
    static const QRegularExpression dayMonth(QStringLiteral("^(\\d{2})(\\d{2}) (\\d{1,2}) ([A-Z]{3})$"));
    static const QRegularExpression monthDay(QStringLiteral("^(\\d{1,2})/(\\d{1,2}) +(\\d{1,2}):(\\d{2})$"));
    const QString text = NarrowWidth(cell).trimmed().toUpper();
    const QDate today = nowUtc.date();
    // A Zulu time takes today's UTC date. If that lands more than an hour after now, it is moved
    // back a day. For example, at 00:10Z a "2350Z" cell would be 23:50 today, so it becomes
    // yesterday 23:50.
    if (const auto m = zulu.match(text); m.hasMatch()) {
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt());
        if (!time.isValid())
            return {};
        QDateTime at(today, time, QTimeZone::utc());
        if (at > nowUtc.addSecs(3600)) // written before midnight UTC
            at = at.addDays(-1);
        return at;
    }
    if (const auto m = dayMonth.match(text); m.hasMatch()) {
        static const QStringList months { QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
            QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"),
            QStringLiteral("AUG"), QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"),
            QStringLiteral("DEC") };
        // An unknown month name gives index -1, so month is 0 and the date is invalid.
        const int month = int(months.indexOf(m.captured(4))) + 1;
        const QDate date = month > 0 ? dateNearestBefore(month, m.captured(3).toInt(), today) : QDate();
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt());
        return date.isValid() && time.isValid() ? QDateTime(date, time, QTimeZone::utc()) : QDateTime();
    }
    if (const auto m = monthDay.match(text); m.hasMatch()) {
        // The year is chosen against today's date in Japan, not in UTC. The time is read in Japan
        // time and converted, so "12/05 21:34" becomes 12:34 UTC on that same day.
        const QDate todayInJapan = nowUtc.toTimeZone(japanTime()).date();
        const QDate date = dateNearestBefore(m.captured(1).toInt(), m.captured(2).toInt(), todayInJapan);
        const QTime time(m.captured(3).toInt(), m.captured(4).toInt());
        if (!date.isValid() || !time.isValid())
            return {};
        return QDateTime(date, time, japanTime()).toUTC();
    }
    return {};
}

std::optional<Spot> spotOfRow(
    const SpotGrid &grid, int row, const QString &sourceKey, const QDateTime &nowUtc)
{
    const std::optional<SpotOrigin> origin = spotOriginForKey(sourceKey);
    if (!origin || row < 1 || row >= grid.Rows())
        return std::nullopt;
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    Spot spot;
    spot.origin = *origin;
    spot.arrivedUtc = nowUtc;
    // A row whose time cell does not parse is stamped with the read time instead.
    spot.timeUtc = spotTimeOfCell(cell(0), nowUtc);
    if (!spot.timeUtc.isValid())
        spot.timeUtc = nowUtc;
    spot.frequencyHz = frequencyHzOfText(cell(1));
    spot.call = NarrowWidth(cell(2)).trimmed().toUpper();
    spot.row = grid.rowTexts(row);
    spot.gridRow = row;
    spot.mode = modeWordIn(rowModeText(grid, row, sourceKey));
    // Area code, remarks and reporter sit in different columns per layout. The band boards have no
    // CODE column, so their area code is searched for in both remark cells.
    if (isJCluster(sourceKey)) {
        spot.areaCode = cell(3).trimmed();
        spot.remarks = cell(6).trimmed();
        spot.reporter = cell(7).trimmed();
    } else if (isBandBoard(sourceKey)) {
        spot.areaCode = areaCodeIn(cell(3) + QLatin1Char(' ') + cell(5));
        // The outer trim removes the joining space when either remark cell is empty. When both are
        // empty the remarks are "".
        spot.remarks = QString(cell(3).trimmed() + QLatin1Char(' ') + cell(5).trimmed()).trimmed();
        spot.reporter = cell(6).trimmed();
    } else {
        spot.areaCode = cell(3).trimmed();
        spot.remarks = cell(5).trimmed();
        spot.reporter = cell(6).trimmed();
    }
    return spot;
}

SpotList newSpotsOfGrid(
    const SpotGrid &grid, const QString &sourceKey, int newRowCount, const QDateTime &nowUtc)
{
    SpotList spots;
    // Starts at min(newRowCount, Rows()-1) and goes up to row 1, the newest. For example,
    // newRowCount 3 visits rows 3, 2, 1, so the list is oldest first. A newRowCount of 0 or less
    // yields an empty list.
    for (int row = qMin(newRowCount, grid.Rows() - 1); row >= 1; --row) {
        std::optional<Spot> spot = spotOfRow(grid, row, sourceKey, nowUtc);
        if (spot && !spot->call.isEmpty())
            spots << std::move(*spot);
    }
    return spots;
}

} // namespace qolt
