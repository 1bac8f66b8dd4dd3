#!/usr/bin/env bash
# Configures and builds QOLT into build/ (or $QOLT_BUILD_DIR). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
build=${QOLT_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QOLT_BUILD_TYPE:-RelWithDebInfo} -DQOLT_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
