#include "windows/alerts/WaitListIndicators.h"

#include "model/AppContext.h"

namespace qolt {

// Maps source numbers 1 to 6 to switches in this order; source 5 reads M2. Other numbers give no
// answer.
std::optional<bool> mainWindowWaitListIndicator(const AlertState &alert, Source source)
{
    const int switches[6] = { alert.DXSC, alert.DXSU, alert.CWIDO, alert.M50, alert.M2, alert.JC };
    const int number = int(source);
    if (number < 1 || number > 6)
        return std::nullopt;
    return switches[number - 1] == 1;
}

} // namespace qolt
