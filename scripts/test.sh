#!/usr/bin/env bash
# Sets up the machine, builds QOLT and runs every test, without a display, on a private
# D-Bus session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build=${QOLT_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
export QOLT_AUDIO_SINK=${QOLT_AUDIO_SINK:-fakesink}
exec dbus-run-session -- ctest --test-dir "$build" --output-on-failure --no-tests=error -j2
