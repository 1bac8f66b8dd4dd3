#pragma once
// The area codes of the operator's log: per code and band, whether it was worked and whether a
// QSL for it came back, kept per mode group as well so that a per-mode view can be chosen.
//
// A plain value: the loader builds one on its worker thread and hands it over whole.

#include "awards/Bands.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace qolt::awards {

// Not worked at all, worked without a QSL received, or confirmed by a QSL.
enum class CodeStatus { Needed, WorkedOnly, Confirmed };

struct LogQso {
    QString call;
    QString code; // award key (areaCode), "" for a QSO without one
    int band = kNoBand;
    ModeGroup mode = kUnknownMode;
    bool confirmed = false;
    int dxcc = -1; // the ADIF DXCC entity number, -1 when the record gives none (0: no entity)
};

class WorkedTable
{
public:
    // Counts a QSO; one without a code or a band leaves the table as it was.
    void add(const LogQso &qso);
    void add(const QString &code, int band, ModeGroup mode, bool confirmed);

    // The code's status on a band; with a mode group, counting only QSOs of that group.
    CodeStatus status(const QString &code, int band, ModeGroup mode = kUnknownMode) const;

    // Every code in the log, in ascending order.
    QStringList codes() const;
    // How many codes are worked (confirmed or not) or confirmed on a band.
    int workedCount(int band, ModeGroup mode = kUnknownMode) const;
    int confirmedCount(int band, ModeGroup mode = kUnknownMode) const;
    bool isEmpty() const { return m_codes.isEmpty(); }

private:
    // Per band one byte: bits 0-2 worked per mode group, 3-5 confirmed per mode group,
    // 6 worked at all, 7 confirmed at all (a QSO without a known mode sets only these).
    using Row = std::vector<quint8>;
    QHash<QString, Row> m_codes;
};

} // namespace qolt::awards
