#pragma once
// The single criterion of the alert settings window, kept across restarts under the key Criterion
// of section MailConfig as one wait-list line ("7,JA1,,TOKYO": band as typed, call, code, QTH). A
// settings file without the key starts with no criterion, as it always did.

namespace qolt {

class IniStore;
struct AlertState;

void storeCriterion(IniStore &ini, const AlertState &state);
// Sets the criterion as the settings window does when it closes; false when the key is missing.
bool restoreCriterion(const IniStore &ini, AlertState &state);

} // namespace qolt
