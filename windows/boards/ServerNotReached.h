#pragma once
// The browser engine's errors for a server that was not reached (name not resolved, refused,
// unreachable, the connection timed out, no network): the board windows give up or retry on these
// only. A plain timeout of a server that was reached (-7) is not one of them.

#include <algorithm>
#include <iterator>

namespace qolt {

inline bool serverNotReached(int statusCode)
{
    static const int codes[] = { -102, -104, -105, -106, -109, -118, -137 };
    return std::find(std::begin(codes), std::end(codes), statusCode) != std::end(codes);
}

} // namespace qolt
