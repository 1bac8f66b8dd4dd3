/*
 * Computes the reconnect wait from the failure count: a doubling base capped at kMaxMs, scaled by
 * a random factor between 0.75 and 1.25, then capped again.
 */
#include "cluster/ReconnectBackoff.h"

#include <algorithm>

namespace qolt {

int ReconnectBackoff::delayMs(int failures, double random)
{
    // Clamping the shift at 16 keeps it from overflowing; e.g. 3 failures give a base of 4000 ms,
    // spread to 3000 up to just under 5000.
    const int doublings = std::clamp(failures - 1, 0, 16);
    const double base = std::min<double>(kMaxMs, double(kFirstMs) * double(1 << doublings));
    const double spread = 1.0 + 0.25 * (2.0 * std::clamp(random, 0.0, 1.0) - 1.0);
    return int(std::min<double>(kMaxMs, base * spread));
}

} // namespace qolt
