#pragma once
// What the program shows about a DX spot's call: its entity, continent and zones, the beam heading
// and distance from the operator's locator, whether the entity is needed on the spot's band, and
// a hint when the call looks busted. A plain value (CountryBook::spotCountry gives it); text()
// is the tooltip of the call cell, the band map and the spot history.

#include "awards/WorkedTable.h"
#include "countries/CountryInfo.h"

#include <QString>

#include <optional>

namespace qolt::countries {

struct SpotCountry {
    QString call;
    CountryInfo info;
    std::optional<double> headingDeg; // none without a locator or an entity
    std::optional<double> distanceKm;
    // The entity on the spot's band in the operator's log; none without a log or a band.
    std::optional<awards::CodeStatus> status;
    QString band; // "14 MHz", "" when the frequency is on no band we know
    bool suspect = false; // the call looks busted
    QString likelyCall; // the call it probably is, "" when none is known

    // "未交信 DXCC (14 MHz)" for a needed entity, "未確認 DXCC (14 MHz)" for one worked there without
    // a QSL; "" otherwise.
    QString markText() const;
    // The lines of the tooltip, for example
    //   "Japan (JA)  AS  CQ 25  ITU 45"
    //   "45°  1234 km"
    //   "未交信 DXCC (14 MHz)"
    //   "? JA1ABD かもしれません"
    QString text() const;
};

} // namespace qolt::countries
