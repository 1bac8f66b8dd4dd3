#pragma once
// The browser engine's errors for a server that was not reached (name not resolved, refused,
// unreachable, timed out, no network): the board windows give up or retry on these only.

#include <algorithm>
#include <iterator>

namespace qolt {

inline bool serverNotReached(int statusCode)
{
    static const int codes[] = { -7, -102, -104, -105, -106, -109, -118, -137 };
    return std::find(std::begin(codes), std::end(codes), statusCode) != std::end(codes);
}

} // namespace qolt
