#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $QOLT_FUZZ_DIR) and runs them. A crash, a
# sanitizer report, a broken invariant, one input taking over 5 s or memory over 2 GB fails the
# run; the input that did it is kept in build-fuzz/findings/ and the log in build-fuzz/logs/.
#
# Every run first replays each target's stored inputs once: the seeds made of the test fixtures
# and the past findings in tests/fuzz/findings/TARGET/ (each one fixed, kept so it stays fixed).
# Then it fuzzes:
#   - in CI (CI=true): with a fixed seed, and one total time for all targets together
#     ($QOLT_FUZZ_TOTAL_SECONDS, 240 by default) shared out evenly, so a run does the same work
#     every time and cannot fail by chance on an input nobody has seen;
#   - otherwise (developers): open-ended, a random seed, $QOLT_FUZZ_SECONDS (30) for each target,
#     building on the corpus in build-fuzz/corpus/. Fix what it finds and copy the input into
#     tests/fuzz/findings/TARGET/.
#
#   scripts/fuzz.sh                 every target
#   scripts/fuzz.sh fuzz_ini_store  only the targets named
#   build-fuzz/tests/fuzz/TARGET build-fuzz/findings/FILE   replays one finding
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
build=${QOLT_FUZZ_DIR:-build-fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_jcluster fuzz_dx_page fuzz_band_board fuzz_cw_board fuzz_qrv_boards fuzz_monitor_keys
           fuzz_ini_store fuzz_wait_list fuzz_copy_data fuzz_file_version fuzz_text fuzz_operator_log
           fuzz_country_file)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOLT_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}" --parallel "$(nproc)"

# Seeds: the fixtures, and pairs of them as two loads in a row (the marker of tests/fuzz/FuzzInput.h).
data=tests/data
seeds=$build/seeds
rm -rf "$seeds"
seed() { # seed TARGET FILE [SECOND-LOAD]
  mkdir -p "$seeds/$1"
  local name
  name=$(basename "$2")${3:++$(basename "$3")}
  { cat "$data/$2"; if [ $# -eq 3 ]; then printf '\nQOLT-NEXT-LOAD\n'; cat "$data/$3"; fi; } > "$seeds/$1/$name"
}
seed_text() { # seed_text TARGET NAME PRINTF-FORMAT
  mkdir -p "$seeds/$1"
  printf "$3" > "$seeds/$1/$2"
}
seed fuzz_jcluster jcluster/jc_pair1.html jcluster/jc_pair2.html
seed fuzz_jcluster jcluster/jc_3.html jcluster/jc_25.html
seed fuzz_jcluster jcluster/jc_announce.html
seed fuzz_jcluster jcluster/jc_cutoff.html
seed fuzz_dx_page dx/dxscape_before.html dx/dxscape_3new.html
seed fuzz_dx_page dx/dxsummit_before.html dx/dxsummit_2new.html
seed fuzz_dx_page dx/dxscape_sub_before.html dx/dxscape_sub_2new.html
seed fuzz_dx_page dx/dxscape_short.html
seed fuzz_band_board boards/band50_before.html boards/band50_2new.html
seed fuzz_band_board boards/band50_short.html
seed fuzz_cw_board boards/cw_before.html boards/cw_page.html
seed fuzz_cw_board boards/cw_short.html
seed fuzz_qrv_boards qrvboard/posts_before.html qrvboard/posts.html
seed fuzz_qrv_boards qrvboard/abroad.html
seed fuzz_qrv_boards ssbboard/fewer.html ssbboard/posts.html
seed fuzz_qrv_boards ssbboard/posts.html
# The monitors' pages: the NEW board (EUC-JP), the real-time and AJAnet boards' delete checkboxes,
# the chat room's log and entry form; each once more with its key cut short.
seed_text fuzz_monitor_keys newboard '<b>T</b> \xc5\xea\xb9\xc6\xbc\xd4:JA1XYZ \xc5\xea\xb9\xc6\xc6\xfc:2024/12/05(\xcc\xda) 10:30 <!-- 1 --><br>'
seed_text fuzz_monitor_keys newboard_cut '\xc5\xea\xb9\xc6\xc6\xfc:2024/12/05 10:30 <b>12:00:01</b>'
seed_text fuzz_monitor_keys boards '<input type="checkbox" name="del" value="215">215. JA1XYZ&gt; hi<br>'
seed_text fuzz_monitor_keys boards_cut '<input type="checkbox" name="del" value="215'
seed_text fuzz_monitor_keys chat '<body><hr><font>A &gt; hi</font><br><hr><font>B</font><br>\x82\xa8\x82\xc8\x82\xdc\x82\xa6</b> <input value="JA1XYZ"> <input>'
for f in "$data"/matcher/*.txt; do seed fuzz_wait_list "matcher/$(basename "$f")"; done
seed_text fuzz_ini_store plain '[WWWPOS]\r\nTop=1200\r\nLeft=300\r\n\r\n[MailConfig]\r\nChkout=Sound\r\n; a comment\r\n\nQOLT-NEXT-LOAD\n\001\002\000JA1ABC\n\000\000\001"quoted"  \n\005\006\000\x95\x5c\x8e\xa6'
seed_text fuzz_ini_store japanese '[\x83\x5d\x81\x5b\x83\x93\x90\xdd\x92\xe8]\n\x95\x5c\x8e\xa6=1\n[tgURL]\nLastURL=http://127.0.0.1/\nQOLT-NEXT-LOAD\n\005\005\000x\n\004\003\001\xe2\x80\xa8'
seed_text fuzz_copy_data call '\000\000\000\000\000\000\001JA1ABC    \000'
seed_text fuzz_copy_data freq '\001\020\000\000\000\002\002  7.0235 '
seed_text fuzz_copy_data rem '\003\377\377\377\377\006\003\x81\xa0AB\x93\xb9\x82\xcc\x89\x77,X'
seed_text fuzz_copy_data ajapa '\002\005\000\000\000\010\014AJAPAreq'
for f in "$data"/jcluster/jc_3.html "$data"/matcher/quoted.txt; do seed fuzz_text "${f#$data/}"; done
seed_text fuzz_text number '\000\000\000\000\000\000\034@#,##0.0'
seed_text fuzz_text euc '\xa4\xb3\xa4\xf3\xa4\xcb\xa4\xc1\xa4\xcf JA1ABC \x8e\xb1'
seed fuzz_operator_log awards/log.adi
seed fuzz_operator_log awards/log.csv
seed fuzz_country_file countries/cty-sample.dat
mkdir -p "$seeds/fuzz_file_version"
for f in "${QOLT_BUILD_DIR:-build}"/tests/platform/channel/*.exe; do
  [ -f "$f" ] && cp "$f" "$seeds/fuzz_file_version/"
done

if [ "${CI:-}" = true ]; then
  total=${QOLT_FUZZ_TOTAL_SECONDS:-240}
  seconds=$(( total / ${#targets[@]} ))
  [ "$seconds" -ge 1 ] || seconds=1
  fixed=(-seed=1)
  corpus=$build/ci-corpus # a fresh corpus: nothing from an earlier run changes what CI does
  rm -rf "$corpus"
else
  seconds=${QOLT_FUZZ_SECONDS:-30}
  fixed=()
  corpus=$build/corpus
fi

mkdir -p "$build/findings" "$build/logs"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$corpus/$t" "$seeds/$t"
  log=$build/logs/$t.log
  stored=("$seeds/$t"/*)
  if [ -d "tests/fuzz/findings/$t" ]; then
    stored+=("tests/fuzz/findings/$t"/*)
  fi
  # (Without a file to replay the target would start fuzzing instead.)
  if [ ${#stored[@]} -gt 0 ] && ! "$build/tests/fuzz/$t" -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t-" \
       "${stored[@]}" >"$log.replay" 2>&1; then
    echo "$t: FAILED on a stored input (log $log.replay)"
    tail -n 40 "$log.replay"
    failed+=("$t")
    continue
  fi
  if "$build/tests/fuzz/$t" "${fixed[@]}" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
       -artifact_prefix="$build/findings/$t-" -print_final_stats=1 \
       "$corpus/$t" "$seeds/$t" >"$log" 2>&1; then
    echo "$t: ${#stored[@]} stored inputs pass; $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds} s, no finding"
  else
    echo "$t: FAILED (log $log)"
    tail -n 40 "$log"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets with findings: ${failed[*]}"
  exit 1
fi
