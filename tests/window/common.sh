# Shared by the real-window tests (tests/window/*_test.sh): each test sources
# this with the build folder and a name, gets its own Xvfb display and its own
# copy of the program and the sample game, and drives the program with
# xdotool. Screenshots and the program's output stay in
# <build>/window-tests/<name>/.
#   source "$(dirname "$0")/common.sh" "$1" game
set -euo pipefail

QV_BUILD=$(cd "$1" && pwd)
QV_SUITE=$2
QV_SHOTS=$QV_BUILD/window-tests/$QV_SUITE
rm -rf "$QV_SHOTS"
mkdir -p "$QV_SHOTS"
QV_WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-$QV_SUITE.XXXXXX")
QV_PID=
QV_WIN=
QV_XVFB=
QV_OTHER_PIDS=()  # more programs that the test runs beside, ended with it
# Counts the frames each program shows (tests/window/frame_count.c).
QV_FRAME_LIB=$QV_BUILD/tests/libframe_count.so

qv_cleanup() {
    local rc=$? p
    [ -n "$QV_PID" ] && kill -9 "$QV_PID" 2>/dev/null || true
    for p in "${QV_OTHER_PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    [ -n "$QV_XVFB" ] && kill "$QV_XVFB" 2>/dev/null || true
    # The log and settings of a failed run are kept beside the screenshots.
    if [ $rc -ne 0 ]; then
        cp "$QV_WORK"/log.txt "$QV_WORK"/varn.ini "$QV_SHOTS"/ 2>/dev/null || true
    fi
    rm -rf "$QV_WORK"
    exit $rc
}
trap qv_cleanup EXIT

qv_fail() {
    echo "FAILED: $*" >&2
    if [ -s "$QV_SHOTS/output.txt" ]; then
        echo "--- the program's output:" >&2
        tail -n 30 "$QV_SHOTS/output.txt" >&2
    fi
    qv_shot failure || true
    exit 1
}

# Where a program that does not come on waits: its threads' kernel wait
# channels and system calls, its windows, visible or not, and its stacks
# where gdb is installed.
qv_where() {
    local t
    {
        echo "--- where the program waits (thread, wait channel, system call):"
        for t in /proc/"$QV_PID"/task/*; do
            echo "$(cat "$t/comm" 2>/dev/null) $(cat "$t/wchan" 2>/dev/null) $(cut -d' ' -f1 "$t/syscall" 2>/dev/null)"
        done
        echo "--- its windows: $(xdotool search --pid "$QV_PID" 2>/dev/null | tr '\n' ' ')"
        if command -v gdb >/dev/null; then
            gdb -batch -ex 'thread apply all bt 15' -p "$QV_PID" 2>/dev/null | grep -E '^(#|Thread)' || true
        fi
    } >&2
}

# Fails when the program has ended, with its exit code; what is named the
# thing it was waited for.
qv_alive() {
    kill -0 "$QV_PID" 2>/dev/null && return 0
    local rc=0
    wait "$QV_PID" || rc=$?
    QV_PID=
    qv_fail "the program ended with exit code $rc $1"
}

# A fresh copy of the program with the generated sample game beside it (the
# program reads Data/ beside itself and writes its files there), in a folder
# below the test's own, set to a window of the given size (640 x 480 unless
# said; Xvfb cannot change modes).
qv_copy_to() {
    local dir=$QV_WORK/$1 w=${2:-640} h=${3:-480}
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$QV_BUILD/quorvane" "$dir/"
    cp -r "$QV_BUILD/Data" "$dir/Data"
    printf '[graphics]\r\nwindowed = 1\r\nwidth = %s\r\nheight = %s\r\n' "$w" "$h" >"$dir/varn.ini"
}

# The copy that qv_start starts: qv_copy_program [width height].
qv_copy_program() {
    qv_copy_to app "$@"
    QV_APP=$QV_WORK/app
}

# Starts an Xvfb on a display number it picks itself, so tests can run side
# by side, with a screen of 1920 x 1080; its output goes to
# $QV_SHOTS/<name>.txt. The display is in QV_XDISPLAY, the process in
# QV_STARTED.
qv_xvfb() {
    local fifo=$QV_WORK/$1.fd n
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >"$QV_SHOTS/$1.txt" 2>&1 &
    QV_STARTED=$!
    read -r -t 20 n <"$fifo" || qv_fail "Xvfb did not start"
    QV_XDISPLAY=:$n
}

# The test's own Xvfb, where the programs run.
qv_start_x() {
    qv_xvfb xvfb
    QV_XVFB=$QV_STARTED
    export DISPLAY=$QV_XDISPLAY
    unset SDL_VIDEODRIVER
    # No sound device in CI; the dummy driver keeps the mixer running.
    export SDL_AUDIODRIVER=dummy
    # The GL driver's shader cache and the session's runtime folder are the
    # test's own, not the user's, and not shared with a test running beside.
    export XDG_CACHE_HOME=$QV_WORK/cache XDG_RUNTIME_DIR=$QV_WORK/runtime
    mkdir -p "$XDG_CACHE_HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

# Starts the program copy in the folder dir with the given arguments,
# counting its frames in dir/frames; its output goes to
# $QV_SHOTS/<name>.txt. The process id is in QV_STARTED.
qv_start_in() {
    local dir=$1 name=$2
    shift 2
    (cd "$dir" && QV_FRAME_COUNT=$dir/frames LD_PRELOAD=$QV_FRAME_LIB exec ./quorvane "$@") >"$QV_SHOTS/$name.txt" 2>&1 &
    QV_STARTED=$!
}

# Starts the program copy with the given arguments; its output goes to
# $QV_SHOTS/output.txt.
qv_start() {
    qv_start_in "$QV_APP" output "$@"
    QV_PID=$QV_STARTED
}

# Waits for the program's visible window and gives it the keyboard focus.
qv_window() {
    local limit=${1:-30} i
    QV_WIN=
    for ((i = 0; i < limit * 10; i++)); do
        QV_WIN=$(xdotool search --onlyvisible --pid "$QV_PID" 2>/dev/null | head -n1 || true)
        [ -n "$QV_WIN" ] && break
        qv_alive "before its window opened"
        sleep 0.1
    done
    if [ -z "$QV_WIN" ]; then
        qv_where
        qv_fail "no window after ${limit}s"
    fi
    xdotool windowfocus --sync "$QV_WIN" 2>/dev/null || xdotool windowfocus "$QV_WIN"
}

# Key presses through XTEST, as a keyboard makes them, e.g. qv_key Return.
qv_key() {
    xdotool key --delay 80 "$@"
}

qv_type() {
    xdotool type --delay 80 "$1"
}

qv_shot() {
    import -window root "$QV_SHOTS/$1.png"
}

# A window manager's close request to the program's window.
qv_close() {
    "$QV_BUILD/tests/wm_close" "$QV_WIN"
}

# Waits until the program ends; QV_RC is its exit code.
qv_wait_exit() {
    local limit=${1:-30} i
    for ((i = 0; i < limit * 10; i++)); do
        if ! kill -0 "$QV_PID" 2>/dev/null; then
            set +e
            wait "$QV_PID"
            QV_RC=$?
            set -e
            QV_PID=
            return 0
        fi
        sleep 0.1
    done
    qv_fail "the program did not end within ${limit}s"
}

# Whether, within limit seconds (30 unless said), a file comes to exist, or
# a line matching a pattern comes to be in it.
qv_file_has() {
    local file=$1 pattern=${2:-} limit=${3:-30} i
    for ((i = 0; i < limit * 10; i++)); do
        if [ -f "$file" ] && { [ -z "$pattern" ] || grep -q -- "$pattern" "$file"; }; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Waits until a file exists, or a line matching a pattern is in it.
qv_wait_file() {
    qv_file_has "$@" || qv_fail "$1${2:+ holding '$2'} not there after ${3:-30}s"
}

# The CPU a screen that sits still may take, in % of one core. A sanitizer
# build spends several times the work on each frame; what the limit must
# catch there is a loop that spins, which takes most of a core.
QV_CPU_LIMIT=5
if ldd "$QV_BUILD/quorvane" | grep -q libasan; then
  QV_CPU_LIMIT=20
  # LeakSanitizer's tracer reads each thread's dynamic thread-local storage,
  # and with the libraries a real window loads it can meet an entry it
  # misreads and crash ("Tracer caught signal 11", a fatal error that ends
  # the program with code 1) for reasons as slight as the heap's layout. A
  # real window's run therefore leaves thread-local storage out of the leak
  # check; what the system libraries keep only there is suppressed as theirs.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0"
  # The frame counter is preloaded before the sanitizer's runtime.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fi
QV_CPU_SECONDS=${QV_CPU_SECONDS:-3}

# CPU time of the program with the process id (all its threads) in clock
# ticks.
qv_cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# The frames a program started in dir has shown so far.
qv_frames() {
    od -An -t u8 -N 8 "$1/frames" 2>/dev/null | tr -d ' ' || echo 0
}

# Samples a program (process id pid, started in the folder dir) over
# QV_CPU_SECONDS: QV_PCT is the CPU time it took in % of one core, QV_FPS
# the frames a second it showed.
qv_sample() {
    local pid=$1 dir=$2 t0 t1 f0 f1 s0 s1 hz
    hz=$(getconf CLK_TCK)
    s0=$EPOCHREALTIME t0=$(qv_cpu_ticks "$pid") f0=$(qv_frames "$dir")
    sleep "$QV_CPU_SECONDS"
    s1=$EPOCHREALTIME t1=$(qv_cpu_ticks "$pid") f1=$(qv_frames "$dir")
    read -r QV_PCT QV_FPS < <(awk -v d=$((t1 - t0)) -v f=$((f1 - f0)) -v hz="$hz" -v s0="$s0" -v s1="$s1" \
        'BEGIN { s = s1 - s0; printf "%.1f %.1f\n", 100 * d / (hz * s), f / s }')
}

# Measures the screen on show while nothing moves, records it in cpu.txt
# beside the screenshots, and fails above the limit.
qv_cpu_check() {
    local name=$1
    sleep 1  # whatever the last key started has settled
    qv_shot "$name"
    qv_sample "$QV_PID" "$QV_APP"
    printf '%-28s %5s %% of one core\n' "$name" "$QV_PCT" | tee -a "$QV_SHOTS/cpu.txt"
    awk -v p="$QV_PCT" -v l="$QV_CPU_LIMIT" 'BEGIN { exit !(p <= l) }' ||
        qv_fail "$name takes $QV_PCT % of a core (limit $QV_CPU_LIMIT %)"
}

# What a screen that moves may take at the most, in % of one core, and the
# frames a second it must show at the least (the frame limit gives 60 to
# 62.5). Runs on a busy machine came to at most 31 % and at least 59.7
# frames; the scroller at 1920 x 1080 takes the most. A sanitizer build's
# own drawing loops at the real size take twice as long.
QV_MOVING_CPU_LIMIT=50
QV_MIN_FPS=55
if ldd "$QV_BUILD/quorvane" | grep -q libasan; then QV_MOVING_CPU_LIMIT=90; fi

# Measures the moving screen of a program (process id pid, started in the
# folder dir) over QV_CPU_SECONDS and records its CPU and frame rate in
# cpu.txt. Returns 1, with the reason in QV_WHY, when it takes more CPU or
# shows fewer frames than it may.
qv_measure_moving() {
    local name=$1
    qv_sample "$2" "$3"
    printf '%-28s %5s %% of one core, %5s frames a second\n' "$name" "$QV_PCT" "$QV_FPS" | tee -a "$QV_SHOTS/cpu.txt"
    QV_WHY=
    awk -v p="$QV_PCT" -v l="$QV_MOVING_CPU_LIMIT" 'BEGIN { exit !(p <= l) }' ||
        QV_WHY="$name takes $QV_PCT % of a core (limit $QV_MOVING_CPU_LIMIT %)"
    awk -v f="$QV_FPS" -v l="$QV_MIN_FPS" 'BEGIN { exit !(f >= l) }' ||
        QV_WHY="${QV_WHY:+$QV_WHY; }$name shows $QV_FPS frames a second (at least $QV_MIN_FPS)"
    [ -z "$QV_WHY" ]
}

# The same for the program that qv_start started, failing the test.
qv_moving_check() {
    sleep 1  # whatever the last key started has settled
    qv_shot "$1"
    qv_measure_moving "$1" "$QV_PID" "$QV_APP" || qv_fail "$QV_WHY"
}
