#!/usr/bin/env bash
# Sets up the machine, checks that every C++ file is in the project's clang-format style (a file
# clang-format would change fails the run), builds QOLT and runs every test, without a display, on a private D-Bus
# session bus; then the test suite built with the address and undefined-behaviour sanitizers
# (scripts/sanitize.sh) and every fuzz target for a bounded time (scripts/fuzz.sh). Fails as soon
# as one of them fails.
#
#   scripts/test.sh           all of it (CI)
#   scripts/test.sh --quick   only the normal tests
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache keys on paths relative to the checkout, so a fresh clone in another folder
# (CI) reuses what an earlier build compiled, the sanitizer and fuzz builds included.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
fi
scripts/setup.sh
echo "== format (clang-format --dry-run)"
find . -path './build*' -prune -o -path './.git' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 \
  | xargs -0 clang-format --dry-run -Werror
scripts/build.sh
build=${QOLT_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
export QOLT_AUDIO_SINK=${QOLT_AUDIO_SINK:-fakesink}
dbus-run-session -- ctest --test-dir "$build" --output-on-failure --no-tests=error -j2
if [ "$quick" -eq 1 ]; then
  exit 0
fi
echo "== sanitizer build (address, undefined behaviour)"
scripts/sanitize.sh
echo "== fuzz targets, ${QOLT_FUZZ_SECONDS:-30} s each"
scripts/fuzz.sh
