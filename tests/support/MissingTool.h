#pragma once
// A test that needs a tool scripts/setup.sh installs skips without it on a developer's machine, but
// fails in CI (CI=true), where a missing tool means a missing install step rather than a pass.

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace qolt::test {

inline bool inCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace qolt::test

#define QOLT_SKIP_WITHOUT_TOOL(why)                                                                          \
    do {                                                                                                     \
        if (::qolt::test::inCi()) {                                                                          \
            FAIL() << why << " (CI=true: scripts/setup.sh must install it)";                                 \
        } else {                                                                                             \
            GTEST_SKIP() << why;                                                                             \
        }                                                                                                    \
    } while (0)
