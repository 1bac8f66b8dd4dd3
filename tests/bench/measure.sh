#!/usr/bin/env bash
# Measures QOLT as it runs: the parser and wait-list benchmarks, the main window's dispatch of a
# finished page, the real program's start to its first filled grid, its resident memory over an
# hour's worth of reloads, and its CPU while idle. Not part of the test run.
#
# Usage: tests/bench/measure.sh [STAGE...]   stages: bench dispatch start memory idle (default all)
# Environment:
#   QOLT_BUILD_DIR   a build made with -DQOLT_BENCH=ON (default build-bench); targets jcluster_bench
#                    dx_boards_bench matcher_bench awards_bench dispatch_bench qolt qolt-probe
#   BOARD_RELOADS    board reloads of the memory stage (default 60: an hour in the 60-second mode)
#   JC_RELOADS       J-Cluster reloads of the memory stage (default 180: an hour of the page's
#                    20-second self-refresh)
#   DX_RELOADS       DXSCAPE reloads of the memory stage (default 120: its 30-second self-refresh)
#   IDLE_SECONDS     length of each idle window (default 60)
# Every figure is printed with the load average of the moment; the raw output stays in
# <build>/measure/.
set -euo pipefail
cd "$(dirname "$0")/../.."
src=$(pwd)
build=$(realpath -m "${QOLT_BUILD_DIR:-build-bench}")
BOARD_RELOADS=${BOARD_RELOADS:-60}
JC_RELOADS=${JC_RELOADS:-180}
DX_RELOADS=${DX_RELOADS:-120}
IDLE_SECONDS=${IDLE_SECONDS:-60}
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(bench dispatch start memory idle)

# A private message bus for the program and the benchmark window.
if [ -z "${QOLT_MEASURE_BUS:-}" ]; then
  QOLT_MEASURE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
export QT_QPA_PLATFORM=offscreen QOLT_AUDIO_SINK=fakesink
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---no-sandbox}"

qolt=$build/app/qolt
probe=$build/tools/probe/qolt-probe
out=$build/measure
mkdir -p "$out"
hz=$(getconf CLK_TCK)

load() { cut -d' ' -f1-3 /proc/loadavg; }
now_ms() { date +%s%3N; }
say() { echo "$*" | tee -a "$out/figures.txt"; }

started=()
stop_all() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  started=()
}
trap stop_all EXIT

# --- the site simulator ------------------------------------------------------------------------
sim_start() {
  python3 "$src/tools/sitesim/sitesim.py" >"$out/sitesim.txt" 2>&1 &
  started+=($!)
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$out/sitesim.txt")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "measure: the simulator did not start" >&2; exit 1; }
  base=http://127.0.0.1:$port
}
sim_post() { curl -s --max-time 5 -X POST --data "$2" "$base$1" >/dev/null; }

# --- a program folder and the program --------------------------------------------------------------
# make_home DIR SOURCE MODE60: settings at the simulator; the wait list looks for a J-Cluster
# call, every 50 MHz board entry and every 14 MHz DX spot, so new spots bring alerts (pop-up,
# sound, alert log).
make_home() {
  local home=$1
  rm -rf "$home"
  mkdir -p "$home"
  ini() { "$probe" ini set "$home/QOLT.INI" "$1" "$2" "$3" >/dev/null; }
  ini LastURL LastURL "$2"
  ini JClustcfg JClusturl "$base/jcluster"
  ini JClustcfg LastURL "$base/jcluster/spot.html"
  for key in JC CWIDO 50M 2M DXSC DXSU; do ini MailConfig "$key" 1; done
  ini MailConfig ListChk 1
  ini MailConfig Chkout Sound
  ini WAVPOS SpecialSound "$home/alert.wav"
  ini WAVPOS CDSound 0
  ini WWWBeep WWWBeepon 0
  ini WWWTimer WWWTM60 "$3"
  ini WWWTimer WWWTM00 False
  ini HLwindow HLwindowon 1
  ini MyCall MyCall JA1XYZ
  printf '"","JA1QRV","",""\r\n"50","","",""\r\n"14","","",""\r\n' >"$home/MachiList.txt"
  python3 - "$home/alert.wav" <<'EOF'
import sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(8000); w.writeframes(b"\0\0" * 2400)
EOF
}

# qolt_start HOME [ENV=VALUE...]: the program with its page trace; sets qpid and t_start.
qolt_start() {
  local home=$1
  shift
  : >"$out/qolt.err"
  t_start=$(now_ms)
  env QOLT_SITE_BASE="$base" QOLT_TRACE_PAGES=1 "$@" "$qolt" --home "$home" -LL 2>"$out/qolt.err" &
  qpid=$!
  started+=($qpid)
}
qolt_stop() {
  kill "$qpid" 2>/dev/null || true
  wait "$qpid" 2>/dev/null || true
}
pages() { grep -c '^QOLT page .* filled$' "$out/qolt.err" || true; }
# wait_pages N SECONDS: until the program has dispatched N filled pages.
wait_pages() {
  local deadline=$((SECONDS + $2))
  while [ "$(pages)" -lt "$1" ]; do
    [ $SECONDS -lt $deadline ] || { echo "measure: only $(pages) of $1 pages" >&2; return 1; }
    kill -0 "$qpid" 2>/dev/null || { echo "measure: qolt ended" >&2; tail "$out/qolt.err" >&2; return 1; }
    sleep 0.2
  done
}

# The program and every process it started (the browser engine's processes).
tree() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END { for (p in parent) { q = p; while (q != "" && q != 0 && q != 1) { if (q == root) { print p; break } q = parent[q] } } }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# Proportional set sizes: pages shared between the engine's processes count once in the sum.
pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }
tree_pss_kb() { local t=0; for p in $(tree "$1"); do t=$((t + $(pss_kb "$p"))); done; echo $t; }
# "T tid switches" for each thread: a loop that wakes the program shows in its context switches.
thread_switches() {
  for t in /proc/"$1"/task/*; do
    awk -v tid="${t##*/}" '/ctxt_switches:/ { n += $2 } END { if (NR) print "T", tid, n }' "$t/status" 2>/dev/null || true
  done
}
# utime + stime in clock ticks (the fields after the command name, which may hold blanks).
ticks() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }' || echo 0; }

# --- stages --------------------------------------------------------------------------------------
stage_bench() {
  say "## parsers and the wait-list scan (load $(load))"
  for b in jcluster_bench dx_boards_bench matcher_bench awards_bench; do
    "$build/tests/bench/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      | tee "$out/$b.txt" | grep -E '_(median|stddev) ' | tee -a "$out/figures.txt"
  done
  say "(load after: $(load))"
}

stage_dispatch() {
  say "## document-complete to grid and alert, real main window (load $(load))"
  "$build/tests/bench/dispatch_bench" 2>"$out/dispatch_bench.err" | tee "$out/dispatch_bench.txt" \
    | grep -E 'BM_' | tee -a "$out/figures.txt"
  say "(load after: $(load))"
}

stage_start() {
  say "## start to the first filled grid (J-Cluster page; load $(load))"
  sim_start
  local times=()
  for i in 1 2 3 4 5; do
    make_home "$out/home-start" 6 False
    qolt_start "$out/home-start"
    wait_pages 1 60
    local t=$(grep -m1 '^QOLT page .* filled$' "$out/qolt.err" | cut -d' ' -f3)
    times+=($((t - t_start)))
    qolt_stop
  done
  say "start to first filled grid, ms (5 runs): ${times[*]}; median $(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p) (load $(load))"
  stop_all
}

# memory_run LABEL SOURCE RELOADS SITE EVERY: samples resident memory every 10 reloads while the
# simulator gets a new spot every EVERY reloads.
memory_run() {
  local label=$1 source=$2 reloads=$3 site=$4 every=$5
  local samples=$out/memory-$label.txt
  say "### $label: $reloads reloads (load $(load))"
  echo "reload qolt_rss_kb all_pss_kb processes" >"$samples"
  wait_pages 1 60
  sleep 2
  local first
  first=$(pages)
  local done_reloads=0 next=0 added=0
  while [ $done_reloads -le "$reloads" ]; do
    if [ $done_reloads -ge $next ]; then
      # Half a reload after the page, when the engine has settled its processes.
      sleep 0.4
      echo "$done_reloads $(rss_kb "$qpid") $(tree_pss_kb "$qpid") $(tree "$qpid" | wc -l)" | tee -a "$samples"
      next=$((next + 10))
    fi
    if [ $((done_reloads / every)) -gt $added ]; then
      sim_post /_sim/spots "{\"site\": \"$site\", \"count\": 1}"
      added=$((added + 1))
    fi
    sleep 0.2
    kill -0 "$qpid" 2>/dev/null || { echo "measure: qolt ended" >&2; return 1; }
    done_reloads=$(($(pages) - first))
  done
  # The program's own memory: least-squares growth per reload over the second half, where
  # start-up caches are warm. The engine's sum jumps whenever it replaces its page process, so it
  # is given as the median of each half and the range.
  awk -v n="$reloads" '
    function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                        return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2 }
    NR == 1 { next }
    NR == 2 { s = $2; lo = hi = $3 }
    { e = $2; r = $1; lo = $3 < lo ? $3 : lo; hi = $3 > hi ? $3 : hi }
    $1 < n / 2 { first[++f] = $3 }
    $1 >= n / 2 { second[++k] = $3; x += $1; y += $2; xx += $1 * $1; xy += $1 * $2 }
    END { d = k * xx - x * x; slope = d ? (k * xy - x * y) / d : 0
          printf "qolt RSS %.1f MB at the first page, %.1f MB after %d reloads; second-half trend %+.1f kB/reload\n", s / 1024, e / 1024, r, slope
          printf "with the browser engine processes (PSS): median %.1f MB in the first half, %.1f MB in the second; range %.1f-%.1f MB\n",
                 median(first, f) / 1024, median(second, k) / 1024, lo / 1024, hi / 1024 }' \
    "$samples" | tee -a "$out/figures.txt"
  say "(load after: $(load); alert log lines: $(cat "$out/home-$label/hlt_dat.TXT" 2>/dev/null | wc -l))"
}

stage_memory() {
  say "## resident memory over an hour's worth of reloads (load $(load))"
  sim_start
  make_home "$out/home-board" 4 True
  qolt_start "$out/home-board" QOLT_RELOAD_MS=1000
  memory_run board 4 "$BOARD_RELOADS" board50 3
  qolt_stop
  # The J-Cluster page reloads itself every second (as every 20 seconds on the site).
  sim_post /_sim/page '{"path": "/jcluster/spot.html", "kind": "jcluster.spots", "params": {"blocks": 30, "refresh": 1}}'
  make_home "$out/home-jcluster" 6 False
  qolt_start "$out/home-jcluster"
  memory_run jcluster 6 "$JC_RELOADS" jcluster 2
  qolt_stop
  # The DX page likewise (every 30 seconds on the site).
  sim_post /_sim/page '{"path": "/dxscape/ww25.html", "kind": "dxscape.spots", "params": {"lines": 25, "region": "WW", "refresh": 1}}'
  make_home "$out/home-dxscape" 1 False
  qolt_start "$out/home-dxscape"
  memory_run dxscape 1 "$DX_RELOADS" dxscape 2
  qolt_stop
  stop_all
}

# snapshot PID: "P pid ticks" for the program and each of its processes, and their threads.
snapshot() { for p in $(tree "$1"); do echo "P $p $(ticks "$p")"; thread_switches "$p"; done; }

# idle_window LABEL: CPU and wakeups of the program and its engine processes over IDLE_SECONDS;
# a process or thread that started within the window counts whole, one that ended counts no more.
idle_window() {
  local t0 t1
  snapshot "$qpid" >"$out/idle-before.txt"
  t0=$(now_ms)
  sleep "$IDLE_SECONDS"
  t1=$(now_ms)
  snapshot "$qpid" >"$out/idle-after.txt"
  awk -v root="$qpid" -v hz="$hz" -v s="$(((t1 - t0) / 1000))" -v l="$1" -v load="$(load)" '
    FNR == NR { before[$1 $2] = $3; next }
    $1 == "P" { d = $3 - before[$1 $2]; all += d; if ($2 == root) own = d }
    $1 == "T" { wake += $3 - before[$1 $2] }
    END { printf "%s: qolt %.2f s CPU in %d s (%.2f%%); with engine processes %.2f s (%.2f%%), %.1f wakeups/s (load %s)\n",
            l, own / hz, s, 100 * own / hz / s, all / hz, 100 * all / hz / s, wake / s, load }' \
    "$out/idle-before.txt" "$out/idle-after.txt" | tee -a "$out/figures.txt"
}

stage_idle() {
  say "## CPU while idle (load $(load))"
  sim_start
  # J-Cluster without self-refresh: nothing should run at all.
  make_home "$out/home-idle" 6 False
  qolt_start "$out/home-idle"
  wait_pages 1 60
  sleep 10
  idle_window "J-Cluster shown, no reloads"
  qolt_stop
  # A board in the 60-second mode: the window between two reloads.
  make_home "$out/home-idle" 4 True
  qolt_start "$out/home-idle" QOLT_RELOAD_MS=$(((IDLE_SECONDS + 10) * 1000))
  wait_pages 1 60
  sleep 3
  idle_window "50 MHz board, between two reloads"
  qolt_stop
  # Rig control on, Hamlib's dummy rig in process: the rig read once a second while connected.
  make_home "$out/home-idle" 6 False
  "$probe" ini set "$out/home-idle/QOLT.INI" Rig Enabled 1 >/dev/null
  "$probe" ini set "$out/home-idle/QOLT.INI" Rig Model 1 >/dev/null
  qolt_start "$out/home-idle"
  wait_pages 1 60
  sleep 10
  idle_window "J-Cluster shown, rig control on (dummy rig)"
  qolt_stop
  stop_all
}

: >"$out/figures.txt"
say "# QOLT measurements $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores"
for stage in "${stages[@]}"; do
  "stage_$stage"
done
echo "measure: figures in $out/figures.txt"
