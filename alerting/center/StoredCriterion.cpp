/*
 * Stores the alert settings window's criterion as a single quoted wait-list line and reads it back
 * into AlertState, trimming and upper-casing the fields as the window does. A missing key leaves
 * the state untouched.
 */
#include "alerting/center/StoredCriterion.h"

#include "alerting/matcher/WaitListFile.h"
#include "model/AppContext.h"
#include "platform/text/VbString.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

namespace {
const QString kSection = IniSection::MailConfig;
const QString kKey = QStringLiteral("Criterion");
} // namespace

void storeCriterion(IniStore &ini, const AlertState &state)
{
    // The settings file drops a pair of quotes around a whole value, so the line gets one more.
    const QString line
        = waitListLine({ state.AlertBandText, state.AlertCall, state.AlertCode, state.AlertQth });
    ini.write(kSection, kKey, u'"' + line + u'"');
}

bool restoreCriterion(const IniStore &ini, AlertState &state)
{
    const std::optional<QString> value = ini.readOptional(kSection, kKey);
    if (!value)
        return false;
    const QStringList fields = waitListFields(*value);
    // The band is kept twice: as typed (only trimmed) for display, and normalised for matching.
    state.AlertBandText = vb::Trim(fields.value(0));
    state.AlertBand = normaliseBand(fields.value(0));
    state.AlertCall = vb::UCase(vb::Trim(fields.value(1)));
    state.AlertCode = vb::UCase(vb::Trim(fields.value(2)));
    // The length follows the trimmed, upper-cased code, so "  jcc1 " gives 4.
    state.AlertCodeLen = int(state.AlertCode.size());
    state.AlertQth = vb::Trim(fields.value(3));
    return true;
}

} // namespace qolt
