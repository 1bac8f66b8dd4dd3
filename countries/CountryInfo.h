#pragma once
// What the country file says about one call: its DXCC entity, continent, zones and the place a
// beam heading is worked out to. A plain value, the answer of CountryTable::lookup.

#include <QString>

namespace qolt::countries {

struct CountryInfo {
    bool found = false; // the call belongs to an entity
    bool maritime = false; // "/MM" or "/AM": at sea or in the air, no entity
    QString entity; // "Japan"
    QString prefix; // the entity's primary prefix ("JA", "3D2/c")
    int dxcc = 0; // the ADIF entity number, 0 when the files do not give it
    QString continent; // "AS", "EU", "NA", "SA", "AF", "OC", "AN"
    int cqZone = 0;
    int ituZone = 0;
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, EAST positive (the file writes west positive)
    double utcOffset = 0; // hours

    // The key of the entity in the table of needed entities: its ADIF number when known, else
    // its primary prefix; "" when the call has no entity.
    QString entityKey() const;
};

} // namespace qolt::countries
