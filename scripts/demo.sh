#!/usr/bin/env bash
# Starts QOLT in demo mode on this machine alone: the site simulator with a steady flow of new spots
# (tools/sitesim, --demo), the logger stand-in, a fresh demo program folder whose QOLT.INI points
# every site at the simulator, and the program. Closing the program (or Ctrl+C) stops everything
# this script started. Needs a build (scripts/build.sh); scripts/run.sh does both.
#
# Environment:
#   QOLT_BUILD_DIR     the build folder (default build)
#   QOLT_DEMO_HOME     the demo program folder (default <build>/demo-home); emptied and written
#                      afresh at every start
#   QOLT_DEMO_SECONDS  close the program after this many seconds (for tests; default: until the
#                      user closes it)
# Arguments go to the program (default "-LL": alert log on, wait-list switch shown in the alert
# settings window).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${QOLT_BUILD_DIR:-build}")
home=$(realpath -m "${QOLT_DEMO_HOME:-$build/demo-home}")
[ $# -gt 0 ] || set -- -LL

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "demo: no display; start it from a desktop session, or under Xvfb: xvfb-run -a $0" >&2
  exit 1
fi

qolt=$build/app/qolt
probe=$build/tools/probe/qolt-probe
logger=$build/tools/peers/qolt-peer-logger
mailtool=$build/tools/peers/QOLTmail.EXE
hamlog=$build/tools/demo/hamlog/HAMLOGW.EXE
for f in "$qolt" "$probe" "$logger" "$mailtool"; do
  [ -x "$f" ] || { echo "demo: $f is missing; build first (scripts/build.sh)" >&2; exit 1; }
done

# Everything started here is stopped on the way out, however the script ends.
started=()
stop_all() {
  trap - EXIT INT TERM
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The program starts the notification tool from the demo folder by itself; end that copy too.
  for exe in /proc/[0-9]*/exe; do
    if [ "$(readlink "$exe" 2>/dev/null)" = "$home/QOLTmail.EXE" ]; then
      pid=${exe#/proc/}; kill "${pid%/exe}" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One demo per folder: a second start would empty the folder of the running one.
mkdir -p "$(dirname "$home")"
exec 9>"$home.lock"
flock -n 9 || { echo "demo: a demo already runs on $home" >&2; exit 1; }

# The demo program folder.
rm -rf "$home"
mkdir -p "$home/demo-log"
python3 tools/demo/demo_files.py "$home"
cp "$mailtool" "$home/QOLTmail.EXE"

# The stand-ins and the program meet on a desktop message bus; give them a private one if the
# session has none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-daemon --session --nofork --print-address=3 3>"$home/demo-log/bus.txt" 2>/dev/null 9>&- &
  started+=($!)
  for _ in $(seq 100); do
    [ -s "$home/demo-log/bus.txt" ] && break
    sleep 0.1
  done
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/demo-log/bus.txt")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || { echo "demo: no message bus could be started" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS
fi
logger_program=$logger
if [ -f "$hamlog" ]; then
  mkdir -p "$home/hamlog"
  cp "$hamlog" "$home/hamlog/HAMLOGW.EXE"
  logger_program=$home/hamlog/HAMLOGW.EXE
fi

# The site simulator; its first line names its port. The log is made here, before the simulator
# starts in the background: the loop below reads it at once.
: >"$home/demo-log/sitesim.txt"
python3 tools/sitesim/sitesim.py --demo >"$home/demo-log/sitesim.txt" 2>&1 9>&- &
started+=($!)
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$home/demo-log/sitesim.txt")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "demo: the site simulator did not start" >&2; cat "$home/demo-log/sitesim.txt" >&2; exit 1; }
base=http://127.0.0.1:$port
echo "demo: site simulator at $base"
# The second line names the simulated cluster node's TCP port.
cluster_port=
for _ in $(seq 50); do
  cluster_port=$(sed -n 's/^CLUSTER \([0-9]*\)$/\1/p' "$home/demo-log/sitesim.txt")
  [ -n "$cluster_port" ] && break
  sleep 0.1
done

# Settings: every site at the simulator, J-Cluster shown first, the wait list watched on every
# source, alerts as a pop-up with a chime, boards reloaded every 60 seconds, arrival sound off.
ini() { "$probe" ini set "$home/QOLT.INI" "$1" "$2" "$3" >/dev/null; }
ini LastURL LastURL 6
ini JClustcfg JClusturl "$base/jcluster"
ini JClustcfg LastURL "$base/jcluster/spot.html"
ini tgURL DXSCAPE_URL1 "$base/dxscape/ww25.html"
ini tgURL JX2BBBs "$base/qrvboard/board.cgi"
ini tgURL JX2BBBsSSB "$base/ssbboard/?ssb"
ini tgURL JX2BBBs2 "$base/rtbbs/bbs.cgi"
ini tgURL JX2BBBs3 "$base/newboard/bbs.cgi"
ini tgURL JX2BBBsAJAnet "$base/ajanet/board.cgi"
ini tgURL JX2BBBsChat ON
for key in JC CWIDO 50M 2M DXSC DXSU; do ini MailConfig "$key" 1; done
ini MailConfig KQ 1
ini MailConfig KS 1
ini MailConfig ListChk 1
ini MailConfig Chkout Sound
# A new operator's settings: repeats of a call on a band are held back for ten minutes.
ini AlertCenter HoldRepeats 1
ini WAVPOS SpecialSound "$home/alert.wav"
ini WAVPOS CDSound 0
ini WAVPOS CDTrack 1
for key in WAVFPOS WAVFPOS2 WAVFPOS3 WAVFPOS4 WAVFPOS5 WAVFPOS6; do ini WAVPOS "$key" "$home/arrival.wav"; done
ini WWWBeep WWWBeepon 0
ini WWWTimer WWWTM60 True
ini WWWTimer WWWTM00 False
ini WWWPOS WWWPOSTop 0
ini WWWPOS WWWPOSLeft 0
ini WWWPOS WWWPOSWidth 18000
ini WWWPOS WWWPOSHeight 11400
ini HLwindow HLwindowon 1
# A 7 MHz band map beside the main window.
ini BandMap Count 1
ini BandMap Map1 "7,0,1,7020.000,1205,30,340,720"
ini MyCall MyCall JA1XYZ
# The live cluster source logs in to the simulator's node with the operator's call.
if [ -n "$cluster_port" ]; then
  ini Cluster Host 127.0.0.1
  ini Cluster Port "$cluster_port"
  ini Cluster Watch 1
  # After logging in, the node's recent spots are asked for: its answer fills the spot history.
  ini Cluster Commands "sh/dx 30"
fi
ini MyCall MyQTH 東京都千代田区
ini HAMLOGpos "HAMLOGの場所" "$logger_program"

# The logger stand-in: found by its window class, it answers field reads with a portable station.
"$logger" --program-path "$logger_program" --lifetime 604800 --log "$home/demo-log/logger.txt" \
  --field 100=JA1QRV --field 101=JA1QRV --field 106=7012.0 --field 107=CW --field 108=1001 \
  --field 112=東京都千代田区 --field 113=移動運用 >"$home/demo-log/logger-out.txt" 2>&1 9>&- &
started+=($!)

if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"
fi
echo "demo: program folder $home; close the QOLT window to end the demo"
limit=()
[ -z "${QOLT_DEMO_SECONDS:-}" ] || limit=(timeout -s TERM "$QOLT_DEMO_SECONDS")
QOLT_SITE_BASE=$base "${limit[@]}" "$qolt" --home "$home" "$@" 9>&- &
program=$!
started+=($program)
status=0
wait "$program" || status=$?
# A timed demo ends by the time limit; that is its normal end.
[ -n "${QOLT_DEMO_SECONDS:-}" ] && [ "$status" -eq 124 ] && status=0
echo "demo: QOLT closed; stopping the simulator and the stand-ins"
exit "$status"
