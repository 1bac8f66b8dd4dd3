#!/usr/bin/env bash
# Sets up the machine, builds QOLT and starts it in demo mode (scripts/demo.sh): the site
# simulator, the stand-in programs and QOLT on a demo program folder, all on this machine.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec scripts/demo.sh "$@"
