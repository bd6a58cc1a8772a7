#!/usr/bin/env bash
# Fuzzes every reader of outside files with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, each target from small seeds of its own.
#
#   scripts/fuzz.sh                  CI: 180 seconds in all, shared by the targets,
#                                    which run side by side (one core each)
#   scripts/fuzz.sh TOTAL            TOTAL seconds in all, shared by the targets
#   scripts/fuzz.sh --each S [--workers N] [TARGET...]
#                                    S seconds for each target, N workers each
#                                    (default: half the cores), for longer runs
#
# A finding prints the end of the target's log and leaves the input under
# build-fuzz/artifacts/; the corpus grows under build-fuzz/corpus/. Any input
# a run leaves there (a crash, a leak, running out of memory, a time-out, a
# slow input) fails it, also where libFuzzer itself ends well.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-fuzz
total=180
each=
workers=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --each) each=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    [0-9]*) total=$1; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ -n "$each" ] && [ "$workers" = 1 ]; then workers=$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 )); fi

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DQUORVANE_FUZZ=ON -DQUORVANE_SANITIZE=ON -DQUORVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target fuzz_targets fuzz_seeds
if [ ${#targets[@]} -eq 0 ]; then
  read -r -a targets <<<"$(sed -n 's/^set(QUORVANE_FUZZ_TARGETS \([a-z ]*\)$/\1/p' tools/fuzz/CMakeLists.txt)"
fi
seconds=${each:-$(( total / ${#targets[@]} ))}
[ "$seconds" -ge 1 ] || seconds=1

rm -rf "$dir/seeds"
"$dir/tools/fuzz/fuzz_seeds" "$dir/seeds"
# The seeds no writer of ours can make: short Ogg Vorbis sounds.
sox -n -r 8000 -c 1 "$dir/seeds/sound/tone.ogg" synth 0.05 sine 440
# One at another rate than the device's, on three speakers (left, centre,
# right), small enough for the target's longest input.
sox -n -r 48000 -c 3 -C -1 "$dir/seeds/sound/centre.ogg" synth 0.02 sine 440 vol 0.5
# WAV files of the encodings SDL decodes otherwise than plain samples.
for encoding in ima-adpcm ms-adpcm u-law; do
  sox -n -r 8000 -c 2 -e "$encoding" "$dir/seeds/sound/$encoding.wav" synth 0.05 sine 440
done
sox -n -r 8000 -c 1 -b 24 "$dir/seeds/sound/24bit.wav" synth 0.02 sine 440
sox -n -r 8000 -c 1 -e float -b 32 "$dir/seeds/sound/float.wav" synth 0.02 sine 440
mkdir -p "$dir/artifacts"
# Targets that need files of their own make them here, not in /tmp: a run
# that ends on a finding cannot remove them.
export TMPDIR=$PWD/$dir/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

# Leaks count; what SDL and the system libraries keep until exit does not.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The longest input of a target: room for every path of its reader, and no
# more, so that a few long inputs do not set the pace (INI and tile set
# readers reach all their branches in a few hundred bytes).
max_len() {
  case $1 in
    ini) echo 512 ;;
    tileset) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

# The inputs a target's runs have left in build-fuzz/artifacts/.
artifacts_of() { (cd "$dir/artifacts" && find . -maxdepth 1 -type f -name "$1-*" | sort); }

# One target's run; its summary line, or a finding's log end, goes to
# <log>.result for the report in the targets' order.
run_target() {
  local target=$1 corpus=$dir/corpus/$1 log=$dir/fuzz_$1.log runs rate parallel=() before found ok=1
  mkdir -p "$corpus"
  # Forked workers pass over running out of memory and time-outs unless told.
  if [ "$workers" -gt 1 ]; then parallel=(-fork="$workers" -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0); fi
  before=$(artifacts_of "$target")
  # A run that needs more memory than this is a finding: a reader that
  # allocates what its input does not hold; so is an input that takes a
  # minute (libFuzzer's own limit is twenty, past any run here).
  "$dir/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=1024 -timeout=60 \
    -max_len="$(max_len "$target")" "${parallel[@]}" -artifact_prefix="$dir/artifacts/$target-" "$corpus" "$dir/seeds/$target" \
    >"$log" 2>&1 || ok=0
  found=$(comm -13 <(echo "$before") <(artifacts_of "$target") | sed '/^$/d')
  if [ -n "$found" ]; then ok=0; fi
  if [ "$ok" = 1 ]; then
    runs=$( (grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" || true) | awk '{ s += $2 } END { if (NR) print s }')
    rate=$( (grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" || true) | awk '{ s += $2 } END { if (NR) print s }')
    # Forked runs print no final stats: their last status line ("#<runs>: cov:
    # ... exec/s <rate> ...") counts the runs of all workers.
    if [ -z "$runs" ]; then
      read -r runs rate < <(sed -n 's/^#\([0-9]*\): cov: .* exec\/s \([0-9]*\) .*/\1 \2/p' "$log" | tail -n 1) || true
    fi
    echo "fuzz_$target: ${seconds}s, ${runs:-?} runs (${rate:-?}/s), no findings" >"$log.result"
  else
    {
      tail -n 60 "$log"
      if [ -n "$found" ]; then echo "inputs left:"; echo "$found" | sed "s|^\./|  $dir/artifacts/|"; fi
      echo "fuzz_$target: FAILED (see $log and $dir/artifacts/)"
    } >"$log.result"
    return 1
  fi
}

# Each target keeps its share of seconds; in the CI run they go side by side,
# as many at a time as there are cores, so the run takes a fraction of it.
at_once=1
if [ -z "$each" ]; then at_once=$(nproc); fi
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  rm -f "$dir/fuzz_$target.log.result"
  run_target "$target" &
done
wait || true
failed=0
for target in "${targets[@]}"; do
  result=$dir/fuzz_$target.log.result
  if [ -f "$result" ]; then cat "$result"; else echo "fuzz_$target: FAILED (no result, see $dir/fuzz_$target.log)"; fi
  if [ ! -f "$result" ] || grep -q ': FAILED' "$result"; then failed=1; fi
done
exit "$failed"
