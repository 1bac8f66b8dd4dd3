#pragma once
// EntityNeeds from a fixed country table and a fixed table of the log's entities (tools, and the
// previews that run without the program's CountryBook).

#include "awards/WorkedTable.h"
#include "countries/CountryTable.h"
#include "countries/EntityNeeds.h"

namespace qolt::countries {

class TableEntityNeeds : public EntityNeeds
{
public:
    TableEntityNeeds(const CountryTable &countries, awards::WorkedTable worked, bool byMode = false)
        : m_countries(countries)
        , m_worked(std::move(worked))
        , m_byMode(byMode)
    {
    }
    bool answersEntities() const override { return !m_countries.isEmpty(); }
    std::optional<awards::CodeStatus> entityStatus(
        const QString &call, double mhz, const QString &mode = {}) const override
    {
        const CountryInfo info = m_countries.lookup(call.trimmed());
        const int band = awards::bandForMhz(mhz);
        if (!info.found || isJapaneseEntity(info.prefix) || band == awards::kNoBand)
            return std::nullopt;
        return m_worked.status(
            info.entityKey(), band, m_byMode ? awards::modeGroup(mode) : awards::kUnknownMode);
    }

private:
    const CountryTable &m_countries;
    awards::WorkedTable m_worked;
    bool m_byMode;
};

} // namespace qolt::countries
