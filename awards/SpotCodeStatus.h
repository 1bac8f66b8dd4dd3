#pragma once
// How a spot's area code stands in the operator's log on the spot's band: what the wait list's
// "NEW" records and the grids' marks ask.

#include "awards/WorkedTable.h"

#include <QString>

#include <optional>

namespace qolt::awards {

class SpotCodeStatus
{
public:
    virtual ~SpotCodeStatus() = default;
    // False while no log is loaded: there is nothing to ask.
    virtual bool hasLog() const = 0;
    // The status of a spot's code (as the grid shows it, tags and all) on the band of a frequency
    // in MHz, in the spot's mode when the table is kept per mode (an empty mode: any mode).
    // nullopt when there is nothing to say: no log, no area code, no band we know.
    virtual std::optional<CodeStatus> spotStatus(
        const QString &code, double mhz, const QString &mode = {}) const = 0;
};

// The answer from one table.
std::optional<CodeStatus> spotStatusIn(
    const WorkedTable &table, bool byMode, const QString &code, double mhz, const QString &mode);

// A fixed table (tools, and the award windows' previews).
class TableCodeStatus : public SpotCodeStatus
{
public:
    explicit TableCodeStatus(WorkedTable table, bool byMode = false)
        : m_table(std::move(table))
        , m_byMode(byMode)
    {
    }
    bool hasLog() const override { return true; }
    std::optional<CodeStatus> spotStatus(
        const QString &code, double mhz, const QString &mode = {}) const override
    {
        return spotStatusIn(m_table, m_byMode, code, mhz, mode);
    }

private:
    WorkedTable m_table;
    bool m_byMode;
};

} // namespace qolt::awards
