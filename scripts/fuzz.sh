#!/usr/bin/env bash
# Builds the fuzz harnesses of fuzz/ (clang + libFuzzer, ASan + UBSan) and runs
# each one in turn for SECONDS (default 60), then prints per harness the
# executions, the coverage reached and the findings (crashing, leaking,
# hanging or memory-hungry inputs, kept in build/fuzz/findings/<harness>/).
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# The working corpus grows in build/fuzz/corpus/<harness>/, seeded each run
# from fuzz/corpus/<harness>/ (the hostile cases, committed), the shipped
# content and files the game's own writers make. JUROS_FUZZ_PARALLEL=N runs N
# harnesses at once (default 1); JUROS_FUZZ_JOBS=N builds with N jobs (default
# 4: the machine may be shared); JUROS_FUZZ_RUNS=N ends each harness after N
# executions instead, with SECONDS as its upper bound. Exit status 1 when
# anything was found. JUROS_FUZZ_SDL_IMAGE_SOURCE=DIR (SDL_image's source, e.g.
# from `apt-get source libsdl2-image`) adds the harness picture_svg_checked:
# picture_svg over a copy of the SVG rasteriser built with AddressSanitizer.
# Every input that ever crashed belongs in the regular tests (tests/, see
# docs/reliability.md).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
[[ $# -gt 0 ]] && shift
all=(map_loader level_list profile_json profile_encrypted profile_binary save_file console_line
     console_settings spreadsheet_csv rich_text picture_header picture_svg picture_png popups_content)
harnesses=("${@:-${all[@]}}")
parallel=${JUROS_FUZZ_PARALLEL:-1}
runs=()
[[ -n "${JUROS_FUZZ_RUNS:-}" ]] && runs=(-runs="$JUROS_FUZZ_RUNS")

command -v clang++-14 >/dev/null || {
  echo "fuzz: clang++-14 is missing; run scripts/setup.sh --dev" >&2
  exit 1
}
dir=build/fuzz
# Configured every time (quick): harnesses added since the last run are built too.
CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -DJUROS_FUZZ=ON -DJUROS_TESTS=OFF -DJUROS_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUROS_FUZZ_SDL_IMAGE_SOURCE="${JUROS_FUZZ_SDL_IMAGE_SOURCE:-}" \
  >/dev/null
targets=(fuzz_make_seeds)
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$dir" -j"${JUROS_FUZZ_JOBS:-4}" --target "${targets[@]}" >/dev/null

# Seeds: committed cases, shipped files, and what the game's writers write.
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
"$dir/fuzz/fuzz_make_seeds" "$seeds"
copy_into() { local to=$1; shift; mkdir -p "$seeds/$to"; cp -L "$@" "$seeds/$to/" 2>/dev/null || true; }
copy_into map_loader content/Maps/*.tmx tests/fixtures/maps/*.tmx tests/fixtures/levels/*/Maps/*.tmx
copy_into level_list content/Levels/*.json tests/fixtures/levels/*/Levels/*.json
copy_into picture_header content/Tiles/* content/Sprites/*.svg
copy_into picture_svg content/Tiles/*.svg content/Sprites/*.svg content/Sprites/UI/*.svg content/Tilesets/*/*.svg
copy_into picture_png fuzz/corpus/picture_header/*.png
copy_into popups_content content/Popups/*.json
for h in "${harnesses[@]}"; do
  mkdir -p "$seeds/$h"
  [[ -d fuzz/corpus/$h ]] && cp fuzz/corpus/"$h"/* "$seeds/$h/" 2>/dev/null || true
done
# The checked SVG harness is the SVG one over another build of the rasteriser.
[[ -d $seeds/picture_svg_checked ]] && cp "$seeds"/picture_svg/* fuzz/corpus/picture_svg/* \
  "$seeds/picture_svg_checked/" 2>/dev/null || true

max_len() {
  case $1 in
    map_loader | level_list | picture_header | picture_svg* | picture_png) echo 65536 ;;
    popups_content) echo 16384 ;;
    *) echo 8192 ;;
  esac
}

# Words a mutation can put in whole (element, attribute and unit names).
dictionary() { [[ -f fuzz/${1%_checked}.dict ]] && echo "-dict=fuzz/${1%_checked}.dict"; }

run_one() {
  local h=$1
  local corpus=$dir/corpus/$h findings=$dir/findings/$h log=$dir/logs/$h.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  # Quiet sanitizers apart from real reports; leaks count as findings, but for
  # picture_svg: SDL_image's SVG reader leaks 32 bytes for a picture it finds
  # no shape in (a system library's, once per picture loaded; see
  # docs/reliability.md), which would end the run at its first such input.
  local leaks=1
  [[ $h == picture_svg* ]] && leaks=0
  ASAN_OPTIONS=detect_leaks=$leaks:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$dir/fuzz/fuzz_$h" "$corpus" "$seeds/$h" $(dictionary "$h") -max_total_time="$seconds" "${runs[@]}" -timeout=10 \
    -rss_limit_mb=2048 -max_len="$(max_len "$h")" -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1 || true
}

echo "fuzz: ${#harnesses[@]} harnesses, ${seconds}s each, $parallel at a time" >&2
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if ((running >= parallel)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-18s %14s %10s %8s %8s %9s\n' harness executions "exec/s" coverage corpus findings
for h in "${harnesses[@]}"; do
  log=$dir/logs/$h.log
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')
  size=$(find "$dir/corpus/$h" -type f | wc -l)
  found=$(find "$dir/findings/$h" -type f | wc -l)
  printf '%-18s %14s %10s %8s %8s %9s\n' "$h" "${execs:-?}" "${speed:-?}" "${cov:-?}" "$size" "$found"
  if ((found > 0)) || grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error:' "$log"; then
    status=1
    echo "  findings of $h: $dir/findings/$h/ (log: $log)" >&2
  fi
done
exit $status
