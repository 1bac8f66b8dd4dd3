#pragma once
// The country text of a Spot, for the listeners of the spot stream (band map, spot history).

#include "countries/CountryBook.h"
#include "model/Spot.h"

namespace qolt::countries {

// The call cell's tooltip text for the spot: entity, continent, zones, heading and distance, the
// needed-entity mark and the busted-call hint; "" while the lookup is off.
inline QString countryText(const CountryBook &book, const Spot &spot)
{
    return book.countryText(spot.call, spot.frequencyHz, spot.mode);
}

} // namespace qolt::countries
