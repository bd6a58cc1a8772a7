#!/usr/bin/env bash
# Fuzzes the readers of outside files (levels, tile sets, INI files) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer for a bounded
# time each: scripts/fuzz.sh [seconds per target, default 60].
# The seed corpus is the generated sample game plus a few small files.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DQUORVANE_FUZZ=ON -DQUORVANE_SANITIZE=ON -DQUORVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$dir" --target fuzz_level fuzz_tileset fuzz_ini sample_game

seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds/level" "$seeds/tileset" "$seeds/ini" "$dir/artifacts"
cp "$dir"/Data/Levels/*.map "$seeds/level/"
cp "$dir"/Data/Tileset/*.til "$seeds/tileset/"
cp "$dir"/Data/game.ini "$seeds/ini/"
printf '[TileSet]\r\nMaxTile = 3\r\nEdgeTile = 1\r\nImageFile = sample\r\n[Tile1]\r\nCollision = 1\r\nAnimate = 2\r\nAnimDelay = 4\r\nImage0 = 1\r\nImage1 = 2\r\nImage2 = 3\r\n[Tile2]\r\nTileInfo = $83\r\nToggleTile = 3\r\nTileGroup = 1\r\n' >"$seeds/ini/tileset.ini"
# A version 1 level (no layer mask byte) and a version 2 level (links
# without their top byte), 1 x 1, with one placement each.
printf '\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\0\0\0\0\0' >"$seeds/level/v1.map"
printf '\0\0\0\2\0\0\0\1\0\0\0\1\x0f\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\x20\x03\0\0\0\0\0\0\0\0\0\0\0\0' >"$seeds/level/v2.map"

export ASAN_OPTIONS=detect_leaks=1
for target in level tileset ini; do
  corpus=$dir/corpus/$target
  mkdir -p "$corpus"
  log=$dir/fuzz_$target.log
  # The run's progress goes to its log; a finding prints the log's end.
  if "$dir/tools/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$target-" "$corpus" "$seeds/$target" >"$log" 2>&1; then
    echo "fuzz_$target: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no findings"
  else
    tail -n 60 "$log"
    echo "fuzz_$target: FAILED (see $log and $dir/artifacts/)"
    exit 1
  fi
done
