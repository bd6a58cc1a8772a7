#!/usr/bin/env bash
# The performance table: every figure measured side by side in this one run,
# each a median over several runs, under its own Xvfb with a 640 x 480
# window over the 320 x 240 virtual screen (the frame also at 1920 x 1080 and
# 1280 x 1024) and no frame limit. Not part of the tests. Builds first.
#   scripts/bench.sh [--runs N] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
build=build
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--runs N] [--build DIR]" >&2; exit 2 ;;
  esac
done
scripts/build.sh "$build" >/dev/null
B=$(cd "$build" && pwd)
bench=$B/tools/bench
floor=$B/platform/floor/quorvane_floor

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-bench.XXXXXX")
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.txt" 2>&1 &
xvfb=$!
read -r -t 20 display <"$work/displayfd" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# The median of the numbers on standard input.
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# The value of key=value in a line.
field() { sed -n "s/\(^\|.* \)$1=\([^ ]*\).*/\2/p" | head -n1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0 && a == a + 0) printf "%.2fx", a / b; else print "n/a"}'; }
fmt() { awk -v a="$1" -v d="${2:-2}" 'BEGIN {if (a == a + 0) printf "%.*f", d, a; else print "n/a"}'; }

rows=()
row() { rows+=("| $1 | $2 | $3 | $4 |"); }

# --- Frame against the floor at the same window size, at 0, 200 and 800
# added objects: 640 x 480 is scale 2, the other two are not whole scales --
for size in 640x480 1920x1080 1280x1024; do
  label=
  [ "$size" = 640x480 ] || label=", ${size/x/ x }"
  for renderer in software opengl; do
    for n in 0 200 800; do
      args=$(SDL_RENDER_DRIVER=$renderer "$bench/bench_frame" --objects "$n" --warmup 30 --frames 30 --describe 2>/dev/null |
        sed -n 's/^describe objects=[0-9]* //p')
      : >"$work/frame" >"$work/floor"
      for ((r = 0; r < runs; r++)); do
        # shellcheck disable=SC2086
        SDL_RENDER_DRIVER=$renderer "$floor" --data "$B/Data" --size "$size" $args | field median_ms >>"$work/floor"
        SDL_RENDER_DRIVER=$renderer "$bench/bench_frame" --objects "$n" --size "$size" 2>/dev/null | grep '^frame ' |
          field median_ms >>"$work/frame"
      done
      f=$(median <"$work/frame")
      g=$(median <"$work/floor")
      row "frame, +$n objects, $renderer renderer$label" "$(fmt "$f") ms" "floor $(fmt "$g") ms" "$(ratio "$f" "$g")"
    done
  done
done

# --- Tick per doubling of objects ----------------------------------------
if [ -x "$bench/bench_tick" ]; then
  : >"$work/tick"
  for ((r = 0; r < (runs + 1) / 2; r++)); do "$bench/bench_tick" 2>/dev/null | grep '^tick ' >>"$work/tick"; done
  ticks=() steps=()
  for n in 0 100 200 400 800; do ticks+=("$(grep " objects=$n " "$work/tick" | field median_ms | median)"); done
  for i in 1 2 3; do steps+=("$(ratio "${ticks[i + 1]}" "${ticks[i]}")"); done
  row "tick alone, +0/100/200/400/800 objects" \
    "$(fmt "${ticks[0]}" 3) / $(fmt "${ticks[1]}" 3) / $(fmt "${ticks[2]}" 3) / $(fmt "${ticks[3]}" 3) / $(fmt "${ticks[4]}" 3) ms" \
    "per doubling" "${steps[0]} / ${steps[1]} / ${steps[2]}"
else
  row "tick alone" "n/a (no bench_tick)" "" ""
fi

# --- Files: level load and save, INI reading ------------------------------
files=$("$bench/bench_files" --runs "$runs" 2>/dev/null)
level=$(grep '^level ' <<<"$files")
ini=$(grep '^ini ' <<<"$files")
row "load of a 1000 x 200 level" "$(fmt "$(field load_ms <<<"$level")") ms" \
  "reading its bytes $(fmt "$(field read_ms <<<"$level")") ms" "$(ratio "$(field load_ms <<<"$level")" "$(field read_ms <<<"$level")")"
row "save of a 1000 x 200 level" "$(fmt "$(field save_ms <<<"$level")") ms" \
  "writing its bytes $(fmt "$(field write_ms <<<"$level")") ms" "$(ratio "$(field save_ms <<<"$level")" "$(field write_ms <<<"$level")")"
row "reading a 200,000-key INI file" "$(fmt "$(field load_ms <<<"$ini")") ms" \
  "reading its bytes $(fmt "$(field read_ms <<<"$ini")") ms" "$(ratio "$(field load_ms <<<"$ini")" "$(field read_ms <<<"$ini")")"

# --- PNG export of a 256 x 256 level --------------------------------------
for renderer in opengl software; do
  out=$(SDL_RENDER_DRIVER=$renderer "$bench/bench_export" --runs "$runs" 2>/dev/null | grep '^export ' || true)
  e=$(field export_ms <<<"$out")
  l=$(field libpng_ms <<<"$out")
  row "PNG export of a 256 x 256 level, $renderer renderer" "$(fmt "$e") ms" "libpng level 9 on the same pixels $(fmt "$l") ms" "$(ratio "$e" "$l")"
done

# --- Start-up to the first frame, and idle CPU ----------------------------
app=$work/app
mkdir -p "$app"
cp "$B/quorvane" "$app/"
cp -r "$B/Data" "$app/Data"
# A window: Xvfb cannot change display modes.
printf '[graphics]\r\nwidth = 640\r\nheight = 480\r\nwindowed = 1\r\n' >"$app/varn.ini"
modes=("game:" "map editor:mapedit" "tile set editor:ted" "text viewer:textview -f Data/Text/help.txt")
declare -A first slept
for m in "${modes[@]}"; do
  name=${m%%:*} args=${m#*:}
  : >"$work/first" >"$work/slept"
  for ((r = 0; r < runs; r++)); do
    rm -f "$work/ff"
    # shellcheck disable=SC2086
    (cd "$app" && QV_FIRST_FRAME_OUT=$work/ff LD_PRELOAD=$bench/libfirst_frame.so timeout 30 ./quorvane $args) >/dev/null 2>&1 || true
    [ -f "$work/ff" ] || continue
    field first_frame_ms <"$work/ff" >>"$work/first"
    field slept_ms <"$work/ff" >>"$work/slept"
  done
  first[$name]=$(median <"$work/first")
  slept[$name]=$(median <"$work/slept")
done
editor=$(awk -v a="${first[map editor]}" -v s="${slept[map editor]}" 'BEGIN {print a - s}')
for m in "${modes[@]}"; do
  name=${m%%:*}
  f=${first[$name]} s=${slept[$name]}
  if [ "$f" = nan ]; then
    row "start-up to the first frame, $name" "n/a (no frame)" "" ""
    continue
  fi
  awake=$(awk -v a="$f" -v s="$s" 'BEGIN {print a - s}')
  row "start-up to the first frame, $name" "$(fmt "$f") ms ($(fmt "$s") ms of it sleeping)" \
    "map editor awake $(fmt "$editor") ms" "awake $(ratio "$awake" "$editor")"
done

# The tile set editor opens its window without a pause: its whole first
# frame, sleeping included, against the map editor's.
if [ "${first[tile set editor]}" != nan ] && [ "${first[map editor]}" != nan ]; then
  row "first frame, tile set editor against the map editor" "$(fmt "${first[tile set editor]}") ms" \
    "map editor $(fmt "${first[map editor]}") ms" "$(ratio "${first[tile set editor]}" "${first[map editor]}")"
fi

# Idle: the tool's first screen, left alone; CPU time over 5 seconds.
ticks=$(getconf CLK_TCK)
for m in "${modes[@]:1}"; do
  name=${m%%:*} args=${m#*:}
  # shellcheck disable=SC2086
  (cd "$app" && exec ./quorvane $args) >/dev/null 2>&1 &
  pid=$!
  sleep 3
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0; }
  c0=$(cpu)
  sleep 5
  c1=$(cpu)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  row "idle CPU, $name" "$(awk -v a="$c0" -v b="$c1" -v t="$ticks" 'BEGIN {printf "%.1f %% of a core", (b - a) * 100 / t / 5}')" "" ""
done

echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, medians of $runs runs, ratios side by side:"
echo
echo "| measure | this run | floor or anchor | ratio |"
echo "|---|---|---|---|"
printf '%s\n' "${rows[@]}"
