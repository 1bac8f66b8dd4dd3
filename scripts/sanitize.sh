#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/
# (or $QOLT_SANITIZE_DIR) and runs it without a display on a private D-Bus session bus. Any
# sanitizer report fails the test that caused it. Extra arguments go to ctest.
#
# Left out, and not even built: the tests whose process loads Qt WebEngine (Chromium is not built
# for the sanitizers and aborts them with its own faults; see tests/sanitize/web_engine_tests.py):
# the ones linked with it and the ones that start the program. Only the test programs whose link
# needs no Qt WebEngine are built, which keeps the run short. QOLT_SANITIZE_WEB_ENGINE=1 builds
# everything and runs those tests afterwards with leak checks and the delete-size check off.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QOLT_SANITIZE_DIR:-build-sanitize}
starts_program=(single_instance_test e2e_program_test demo_script_test command_line_test)

# Full stacks at every allocation, so that the leak suppressions match only what they name.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:fast_unwind_on_malloc=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOLT_WERROR=ON -DQOLT_SANITIZE=ON >/dev/null
if [ "${QOLT_SANITIZE_WEB_ENGINE:-0}" = 1 ]; then
  cmake --build "$build" --parallel "$(nproc)"
else
  checkable=()
  for target in $(ninja -C "$build" -t targets all | sed -n 's/^\(tests\/[^:]*_test\): CXX_EXECUTABLE_LINKER.*/\1/p'); do
    # The tests that start the program are left out of the run, so neither they nor the program
    # (with its browser) are built.
    [[ " ${starts_program[*]} " == *" ${target##*/} "* ]] && continue
    ninja -C "$build" -t commands "$target" | grep -q libQt6WebEngine || checkable+=("$target")
  done
  cmake --build "$build" --parallel "$(nproc)" --target "${checkable[@]}"
fi

export QT_QPA_PLATFORM=offscreen
export QOLT_AUDIO_SINK=${QOLT_AUDIO_SINK:-fakesink}
excluded=$(ctest --test-dir "$build" --show-only=json-v1 | python3 tests/sanitize/web_engine_tests.py "${starts_program[@]}")
# Test programs left unbuilt show as "<target>_NOT_BUILT"; they are the ones left out above.
if [ "${QOLT_SANITIZE_WEB_ENGINE:-0}" != 1 ]; then
  excluded="${excluded:+$excluded|}_NOT_BUILT\$"
fi
if [ -z "$excluded" ]; then
  exec dbus-run-session -- ctest --test-dir "$build" --output-on-failure --no-tests=error -j2 "$@"
fi
echo "sanitizer build: left out (they load Qt WebEngine): $(ctest --test-dir "$build" -N -R "$excluded" | grep -c 'Test *#') tests"
dbus-run-session -- ctest --test-dir "$build" --output-on-failure --no-tests=error -j2 -E "$excluded" "$@"
# QOLT_SANITIZE_WEB_ENGINE=1: then those too, with the two checks Chromium trips (leaks, and
# deletes with a mismatched size) off; everything else stays checked.
if [ "${QOLT_SANITIZE_WEB_ENGINE:-0}" = 1 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
  ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0:abort_on_error=1 \
    dbus-run-session -- ctest --test-dir "$build" --output-on-failure -j2 -R "$excluded" "$@"
fi
