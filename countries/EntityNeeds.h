#pragma once
// What the wait-list scan asks of the country lookup for a "NEW" record on a DX source: is the
// entity of an overseas station needed on the band? A Japanese station keeps its area code's
// meaning, so the answer for one is "nothing to say".

#include "awards/WorkedTable.h"

#include <QString>

#include <optional>

namespace qolt::countries {

class EntityNeeds
{
public:
    virtual ~EntityNeeds() = default;
    // True while the lookup is on and the operator's log is read: "NEW" then means needed
    // entities on the overseas sources.
    virtual bool answersEntities() const = 0;
    // The entity's status on the band of `mhz`; nullopt for a Japanese station, a call in no
    // entity, or when there is nothing to ask.
    virtual std::optional<awards::CodeStatus> entityStatus(
        const QString &call, double mhz, const QString &mode = {}) const = 0;
};

// Japan and the Japanese islands that are entities of their own (JD1): their spots carry area codes.
bool isJapaneseEntity(const QString &primaryPrefix);

} // namespace qolt::countries
