#!/usr/bin/env bash
# Hours of running, shortened as asked: the real program against the site simulator's demo flow,
# with the sub-windows in turn, the QRV and SSB boards, the three board monitors, the cluster
# source (the node pushing SPOTS_PER_SECOND spot lines a second) and the background watch on every
# source. Not part of the test run.
#
# Every SAMPLE_SECONDS it records: resident memory of the program (and of it the private part, the
# shared memory, and glibc's count of the heap in use and held, in a measurement build), the summed
# PSS of the processes it started (the browser engine), open descriptors, threads, CPU seconds, the longest
# answer of the program's D-Bus action interface since the last sample (a desktop action is sent
# every half second; the answer comes from the window's event loop, so a stall shows in it; the
# bus's own answer time is taken off), the pages fetched, and the alerts delivered (lines of the
# alert log hlt_dat.TXT for the soak's own stations) against those expected (one such station is
# spotted on the node a minute, each a new call, so each must alert exactly once) and those
# delivered twice.
#
# Usage: tests/soak/soak.sh            (MINUTES=60 SAMPLE_SECONDS=600 by default)
# Environment:
#   QOLT_BUILD_DIR    the build to run (default build); with -DQOLT_BENCH=ON the boards, the
#                     sub-windows, the board windows and the monitors reload every QOLT_RELOAD_MS ms
#                     (default 2000), so an hour does a day's reloads; without it
#                     the pages' own refresh and the 60-second mode drive them (about 20 a minute)
#   SOAK_SOURCE       the main window's source (default 6, J-Cluster, which refreshes itself every
#                     20 s); a board (3 CW, 4 50 MHz, 5 144 MHz) reloads by the sped-up timer
#   MINUTES, SAMPLE_SECONDS, SPOTS_PER_SECOND (default 10)
#   SOAK_OUT          where the run's files go (default <build>/soak), so two runs can go side by side
#   SOAK_WINDOWS      the windows opened (default all: the boards, the monitors, the chat room and
#                     both sub-windows in turn); a smaller list of actions narrows down what grows
#   SOAK_SWITCH_SECONDS  how long each sub-window stays before the other one opens (default 180;
#                     shorter makes what a switch leaves behind stand out)
#   SOAK_PROBE_MS     the pause between two desktop actions of the stall probe (default 500; 0: no probe)
#   SOAK_WRAPPER      words put before the program, e.g. "heaptrack -o /tmp/soak.heap" to see what
#                     the program's heap holds at the end (the samples still follow the program)
# Output: <out>/samples.txt (one line a sample) and the table on stdout.
set -euo pipefail
cd "$(dirname "$0")/../.."
src=$(pwd)
build=$(realpath -m "${QOLT_BUILD_DIR:-build}")
MINUTES=${MINUTES:-60}
SAMPLE_SECONDS=${SAMPLE_SECONDS:-600}
SPOTS_PER_SECOND=${SPOTS_PER_SECOND:-10}
SOAK_SOURCE=${SOAK_SOURCE:-6}
SOAK_PROBE_MS=${SOAK_PROBE_MS:-500}
SOAK_SWITCH_SECONDS=${SOAK_SWITCH_SECONDS:-180}
export QOLT_RELOAD_MS=${QOLT_RELOAD_MS:-2000}

if [ -z "${QOLT_SOAK_BUS:-}" ]; then
  QOLT_SOAK_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
export QT_QPA_PLATFORM=offscreen QOLT_AUDIO_SINK=fakesink
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"

qolt=$build/app/qolt
probe=$build/tools/probe/qolt-probe
out=$(realpath -m "${SOAK_OUT:-$build/soak}")
home=$out/home
mkdir -p "$out"
rm -rf "$home"
mkdir -p "$home"
hz=$(getconf CLK_TCK)

started=()
stop_all() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_all EXIT

# --- the simulator in demo flow --------------------------------------------------------------------
python3 "$src/tools/sitesim/sitesim.py" --demo >"$out/sitesim.txt" 2>&1 &
started+=($!)
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$out/sitesim.txt")
  cport=$(sed -n 's/^CLUSTER \([0-9]*\)$/\1/p' "$out/sitesim.txt")
  [ -n "$port" ] && [ -n "$cport" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "soak: the simulator did not start" >&2; exit 1; }
base=http://127.0.0.1:$port
post() { curl -s --max-time 5 -X POST --data "$2" "$base$1" >/dev/null || true; }

# --- settings: every source watched, the boards at the simulator, the cluster node --------------------
ini() { "$probe" ini set "$home/QOLT.INI" "$1" "$2" "$3" >/dev/null; }
ini LastURL LastURL "$SOAK_SOURCE"
ini JClustcfg JClusturl "$base/jcluster"
ini JClustcfg LastURL "$base/jcluster/spot.html"
for key in JC CWIDO 50M 2M DXSC DXSU CLUSTER; do ini MailConfig "$key" 1; done
ini MailConfig ListChk 1
ini MailConfig Chkout Sound
ini MailConfig WatchAllSources 1
ini WAVPOS SpecialSound "$home/alert.wav"
ini WWWBeep WWWBeepon 0
ini WWWTimer WWWTM60 True
ini HLwindow HLwindowon 1
ini MyCall MyCall JA1XYZ
ini Cluster Host 127.0.0.1
ini Cluster Port "$cport"
ini Cluster Login JA1XYZ
ini tgURL JX2BBBs "$base/qrvboard/board.cgi"
ini tgURL JX2BBBsSSB "$base/ssbboard/?ssb"
ini tgURL JX2BBBs2 "$base/rtbbs/bbs.cgi"
ini tgURL JX2BBBs3 "$base/newboard/bbs.cgi"
ini tgURL JX2BBBsAJAnet "$base/ajanet/board.cgi"
ini tgURL JX2BBBsChat on
ini VIEWClusPOS ch 1
# The demo's stations and the soak's own (calls JQ1Z..., each new).
printf '"","JA1QRV","",""\r\n"","JQ1Z","",""\r\n' >"$home/MachiList.txt"
python3 - "$home/alert.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000); w.writeframes(b"\0\0" * 800)
PY

# --- the program ----------------------------------------------------------------------------------
read -r -a wrapper <<<"${SOAK_WRAPPER:-}"
QOLT_SITE_BASE="$base" QOLT_TRACE_PAGES=1 QOLT_HEAP_LOG=30 "${wrapper[@]}" "$qolt" --home "$home" -LL 2>"$out/qolt.err" &
qpid=$!
started+=($qpid)
if [ ${#wrapper[@]} -gt 0 ]; then
  # The wrapper starts the program as its child: follow the program itself.
  for _ in $(seq 100); do
    child=$(pgrep -n -x qolt -P "$(pgrep -d, -P "$qpid")","$qpid" || true)
    [ -n "$child" ] && break
    sleep 0.2
  done
  [ -n "$child" ] || { echo "soak: the wrapped program did not start" >&2; exit 1; }
  qpid=$child
  started=("$qpid" "${started[@]}")
fi
bus=
for _ in $(seq 150); do
  bus=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListNames 2>/dev/null | grep -o "jp\.qolt\.QOLT\.f[A-Za-z0-9_]*" | head -1 || true)
  [ -n "$bus" ] && break
  sleep 0.2
done
[ -n "$bus" ] || { echo "soak: the program did not come up on the bus" >&2; tail "$out/qolt.err" >&2; exit 1; }
action() {
  gdbus call --session --dest "$bus" --object-path /jp/qolt/QOLT \
    --method org.freedesktop.Application.ActivateAction "$1" '[]' '{}' >/dev/null 2>&1 || true
}
sleep 5
# The windows: boards, monitors, then each sub-window in turn (below).
windows=${SOAK_WINDOWS:-jx2bbb jx2bbbSSB jx2bbbNK jx2bbbSSB2 jx2bbbAJAnet OnajimiURL.bcrmv subWinDXIN subWin_IN}
# The chat room (OnajimiURL.bcrmv) opens from the QRV board window, so it comes after it.
for a in $windows; do
  case $a in subWin*) ;; *) action "$a"; sleep 1 ;; esac
done
gdbus call --session --dest "$bus" --object-path /jp/qolt/QOLT --method jp.qolt.Actions.ListActions \
  >"$out/actions.txt" 2>&1 || true

# --- the load: the node's spots, the soak's stations, the probe of the event loop --------------------
(
  while kill -0 "$qpid" 2>/dev/null; do
    post /_sim/cluster/spots "{\"count\": $SPOTS_PER_SECOND}"
    sleep 1
  done
) &
started+=($!)
expected_file=$out/expected.txt
: >"$expected_file"
(
  n=0
  while kill -0 "$qpid" 2>/dev/null; do
    sleep 60
    n=$((n + 1))
    call=$(python3 -c "n=$n; print('JQ1Z' + chr(65 + n // 26 % 26) + chr(65 + n % 26))")
    post /_sim/cluster/spots "{\"spots\": [{\"spotter\": \"JA9SOAK\", \"freq\": \"7012.0\", \"call\": \"$call\", \"comment\": \"SOAK\"}]}"
    echo "$call" >>"$expected_file"
  done
) &
started+=($!)
stall_file=$out/stalls.txt
: >"$stall_file"
probe_pause=$(awk -v ms="$SOAK_PROBE_MS" 'BEGIN { print ms / 1000 }') # in seconds, for sleep
[ "$SOAK_PROBE_MS" -gt 0 ] && (
  # Each probe is timed twice: the program's answer, and the bus's own answer to the same kind of
  # call just before; the difference leaves out the start of the gdbus client, which on a loaded
  # machine takes hundreds of milliseconds by itself.
  while kill -0 "$qpid" 2>/dev/null; do
    t0=$(date +%s%3N)
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetId --timeout 30 >/dev/null 2>&1 || true
    t1=$(date +%s%3N)
    gdbus call --session --dest "$bus" --object-path /jp/qolt/QOLT --method jp.qolt.Actions.ListActions \
      --timeout 30 >/dev/null 2>&1 || true
    t2=$(date +%s%3N)
    echo $(((t2 - t1) - (t1 - t0))) >>"$stall_file"
    sleep "$probe_pause"
  done
) &
started+=($!)
(
  # Both sub-windows in turn, a few minutes each: opening one closes the other (a second press
  # only brings the open one forward), so after the first seconds the main window rests behind a
  # sub-window for the whole run.
  while kill -0 "$qpid" 2>/dev/null; do
    for a in $windows; do
      case $a in subWin*) action "$a"; sleep "$SOAK_SWITCH_SECONDS" ;; esac
    done
    sleep 1
  done
) &
started+=($!)

# --- samples --------------------------------------------------------------------------------------
tree() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END { for (p in parent) { q = p; while (q != "" && q != 0 && q != 1) { if (q == root) { print p; break } q = parent[q] } } }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# Of the resident memory: the private part (heap, stacks) and the shared memory the engine maps.
status_mb() { awk -v k="$2:" '$1 == k { print int($2 / 1024) }' "/proc/$1/status" 2>/dev/null || echo 0; }
# glibc's count of the heap in use and held, from the program's last heap line (measurement build).
heap_mb() { awk '/^QOLT heap / { u = $4; h = $5 } END { printf "%d %d", u / 1024, h / 1024 }' "$out/qolt.err"; }
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
children_pss_kb() { local t=0; for p in $(tree "$1"); do [ "$p" = "$1" ] || t=$((t + $(pss_kb "$p"))); done; echo $t; }
cpu_s() { sed 's/.*) //' "/proc/$1/stat" | awk -v hz="$hz" '{ printf "%.1f", ($12 + $13) / hz }'; }
# Pages fetched: the main window's (its page trace in a measurement build, else none), and every
# window's and the background watch's together (the simulator's record of page requests).
main_pages() { grep -c '^QOLT page ' "$out/qolt.err" || true; }
all_pages() {
  curl -s --max-time 20 -X POST "$base/_sim/requests" | python3 -c '
import json, sys
print(sum(1 for r in json.load(sys.stdin) if r["method"] == "GET" and r["path"] != "/favicon.ico"))' 2>/dev/null || echo 0
}
alerts() { cat "$home/hlt_dat.TXT" 2>/dev/null | grep -c 'JQ1Z' || true; }
alerted_twice() { cat "$home/hlt_dat.TXT" 2>/dev/null | grep -o 'JQ1Z[A-Z][A-Z]' | sort | uniq -d | wc -l; }

samples=$out/samples.txt
echo "minute qolt_rss_mb anon_mb shmem_mb heap_used_mb heap_held_mb engine_pss_mb fds threads cpu_s longest_answer_ms main_pages all_pages alerts expected twice load" | tee "$samples"
sample() {
  local longest
  longest=$(sort -n "$stall_file" | tail -1)
  : >"$stall_file"
  echo "$1 $(($(rss_kb "$qpid") / 1024)) $(status_mb "$qpid" RssAnon) $(status_mb "$qpid" RssShmem) $(heap_mb) \
$(($(children_pss_kb "$qpid") / 1024)) $(ls /proc/"$qpid"/fd | wc -l) \
$(ls /proc/"$qpid"/task | wc -l) $(cpu_s "$qpid") ${longest:-0} $(main_pages) $(all_pages) $(alerts) $(wc -l <"$expected_file") \
$(alerted_twice) $(cut -d' ' -f1 /proc/loadavg)" | tee -a "$samples"
}
sample 0
end=$((SECONDS + MINUTES * 60))
while [ $SECONDS -lt $end ]; do
  sleep "$SAMPLE_SECONDS"
  kill -0 "$qpid" 2>/dev/null || { echo "soak: qolt ended" >&2; tail "$out/qolt.err" >&2; exit 1; }
  sample $(((MINUTES * 60 - (end - SECONDS)) / 60))
done
echo "soak: done; the program ran the whole time"
