/*
 * Keeps, per code, a row holding one bit-packed byte per band. add ORs a QSO's worked and
 * confirmed bits into that byte, and status reads them back for one mode group or for any mode.
 * The two counts walk every code through status, so all three agree on what counts.
 */
#include "awards/WorkedTable.h"

#include <algorithm>

namespace qolt::awards {

namespace {

constexpr quint8 kWorkedAny = 1 << 6;
constexpr quint8 kConfirmedAny = 1 << 7;

// A known group uses bit `mode` (and 3 + mode for confirmed); kUnknownMode asks the any-mode bits
// 6 and 7 instead.
quint8 workedBit(ModeGroup mode)
{
    return mode == kUnknownMode ? kWorkedAny : quint8(1 << mode);
}

quint8 confirmedBit(ModeGroup mode)
{
    return mode == kUnknownMode ? kConfirmedAny : quint8(1 << (3 + mode));
}

} // namespace

void WorkedTable::add(const LogQso &qso)
{
    add(qso.code, qso.band, qso.mode, qso.confirmed);
}

void WorkedTable::add(const QString &code, int band, ModeGroup mode, bool confirmed)
{
    if (code.isEmpty() || band < 0 || band >= bandCount())
        return;
    Row &row = m_codes[code];
    // A new code gets a zeroed byte for every band before its first bits go in.
    if (row.empty())
        row.assign(size_t(bandCount()), 0);
    // Every QSO also sets the any-mode bits, so an any-mode status sees QSOs of every group.
    quint8 bits = kWorkedAny | workedBit(mode);
    if (confirmed)
        bits |= kConfirmedAny | confirmedBit(mode);
    row[size_t(band)] |= bits;
}

CodeStatus WorkedTable::status(const QString &code, int band, ModeGroup mode) const
{
    const auto it = m_codes.constFind(code);
    // A code never added, or a band out of range, reads as Needed rather than failing.
    if (it == m_codes.cend() || band < 0 || band >= bandCount())
        return CodeStatus::Needed;
    const quint8 bits = (*it)[size_t(band)];
    // Confirmed is checked first because a confirmed QSO also sets the worked bits.
    if (bits & confirmedBit(mode))
        return CodeStatus::Confirmed;
    if (bits & workedBit(mode))
        return CodeStatus::WorkedOnly;
    return CodeStatus::Needed;
}

QStringList WorkedTable::codes() const
{
    QStringList list = m_codes.keys();
    std::sort(list.begin(), list.end());
    return list;
}

int WorkedTable::workedCount(int band, ModeGroup mode) const
{
    int count = 0;
    // Worked counts WorkedOnly and Confirmed codes alike.
    for (const QString &code : m_codes.keys())
        if (status(code, band, mode) != CodeStatus::Needed)
            ++count;
    return count;
}

int WorkedTable::confirmedCount(int band, ModeGroup mode) const
{
    int count = 0;
    for (const QString &code : m_codes.keys())
        if (status(code, band, mode) == CodeStatus::Confirmed)
            ++count;
    return count;
}

} // namespace qolt::awards
