#pragma once
// The pages no server should send, as the hostile tests of the windows throw them: each with what
// the window's status says while it lasts, and how the simulator is set to serve it at a path.

#include "tools/sitesim/SiteSim.h"

#include <functional>

namespace qolt::test {

struct HostilePage {
    const char *what;
    const char *said; // a part of the window's status text while it lasts
    std::function<bool(SiteSim &, const QString &path)> set;
};

inline const HostilePage kHostilePages[] = {
    { "HTTP 500", "HTTP 500",
        [](SiteSim &sim, const QString &path) { return sim.setFailure(path, SiteSim::Failure::Error); } },
    { "50 MB page", "大きすぎる",
        [](SiteSim &sim, const QString &path) { return sim.setHugeAnswer(path, 50 << 20); } },
    { "a byte a second", "時間切れ",
        [](SiteSim &sim, const QString &path) {
            return sim.setFailure(path, SiteSim::Failure::Trickle, 1);
        } },
    { "redirect loop", "転送の繰り返し",
        [](SiteSim &sim, const QString &path) { return sim.setRedirect(path, sim.url(path)); } },
    { "cut in the middle", "途中で切断",
        [](SiteSim &sim, const QString &path) { return sim.setFailure(path, SiteSim::Failure::Cut); } },
    { "binary noise", "読み取れません",
        [](SiteSim &sim, const QString &path) { return sim.setFailure(path, SiteSim::Failure::Noise); } },
};

} // namespace qolt::test
