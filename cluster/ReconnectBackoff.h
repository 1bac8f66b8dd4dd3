#pragma once
// When to try a node again after a failure: 1 s, doubling with every further failure up to 60 s,
// each delay spread by up to a quarter either way so that many clients dropped together by a
// node restart do not come back in step. After a few failures in a row on one node the next node
// of the list is tried.

namespace qolt {

class ReconnectBackoff
{
public:
    static constexpr int kFirstMs = 1000;
    static constexpr int kMaxMs = 60000;
    static constexpr int kFailuresPerNode = 3;

    // The wait before the next attempt for `failures` failures in a row (1 or more), with
    // `random` in [0, 1) choosing the spread.
    static int delayMs(int failures, double random);
};

} // namespace qolt
