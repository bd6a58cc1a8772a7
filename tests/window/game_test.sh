#!/usr/bin/env bash
# The game mode in a real window: the attract loop gives way to the menu at a
# key, a new game reaches the world map and the hero walks into a level; the
# quit item, a window manager's close request and SIGTERM each save the
# settings and the high scores and end with exit code 0; -skipintro opens the
# menu at once; the menu screens, the help menu and a help page sleep while
# they sit still (cpu.txt, as for the editors). At 1920 x 1080 (scales 6 and
# 4.5) every screen that moves, the attract loop's among them, holds the
# frame rate within the CPU it may take (cpu.txt). Screenshots of each stage
# stay in <build>/window-tests/game/.
#   tests/window/game_test.sh <build folder>
source "$(dirname "$0")/common.sh" "$1" game

# A fresh program copy without high scores: fresh_copy [width height].
fresh_copy() {
    qv_copy_program "$@"
    rm -f "$QV_APP/scores.dat"
}

# The colour of a picture's pixel as "r g b".
pixel() {
    identify -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" "$1"
}

# Whether the window shows the wrist computer's background picture: its
# pixel (3, 3) at the real pixel PROBE (the virtual screen drawn at twice
# its size unless said otherwise).
MENU_RGB=
PROBE="7 7"
menu_shown() {
    [ -n "$MENU_RGB" ] || MENU_RGB=$(pixel "$QV_APP/Data/Graphics/menu.png" 3 3)
    rm -f "$QV_WORK/probe.png"
    import -window "$QV_WIN" "$QV_WORK/probe.png" 2>/dev/null || return 1
    # shellcheck disable=SC2086
    [ "$(pixel "$QV_WORK/probe.png" $PROBE)" = "$MENU_RGB" ]
}

# Whether the last probe shows the engine intro, whose frame is white at the
# corner for all of its slide and text phases.
engine_intro_probed() {
    [ -f "$QV_WORK/probe.png" ] && [ "$(pixel "$QV_WORK/probe.png" 0 0)" = "255 255 255" ]
}

# Presses a key (or none) every half second until the menu shows; with a
# third word "nointro" the engine intro must not show meanwhile.
wait_for_menu() {
    local key=${1:-} limit=${2:-40} nointro=${3:-} i
    for ((i = 0; i < limit * 2; i++)); do
        menu_shown && return 0
        [ -n "$nointro" ] && engine_intro_probed && qv_fail "the engine intro played before the menu"
        qv_alive "while waiting for the menu"
        [ -n "$key" ] && qv_key "$key"
        sleep 0.5
    done
    qv_fail "the menu did not open within ${limit}s"
}

# The end of a run: exit code 0, both files written, the quit line last.
expect_saved_exit() {
    local what=$1
    qv_wait_exit 30
    [ "$QV_RC" -eq 0 ] || qv_fail "$what: exit code $QV_RC"
    [ -s "$QV_APP/varn.ini" ] || qv_fail "$what: varn.ini not written"
    [ -s "$QV_APP/scores.dat" ] || qv_fail "$what: scores.dat not written"
    local last
    last=$(tail -n 1 "$QV_APP/log.txt" | tr -d '\r')
    [ "$last" = "Programm wird beendet..." ] || qv_fail "$what: the log ends with '$last'"
    grep -qi '^windowed *= *1' <(tr -d '\r' <"$QV_APP/varn.ini") || qv_fail "$what: varn.ini lost the windowed setting"
    echo "ok: $what"
}

# From the menu's first item: a new game on easy, on to the world map.
new_game() {
    qv_key Return  # new game
    sleep 0.5
    qv_key Return  # easy
    qv_wait_file "$QV_APP/log.txt" "Starte Level-Loop"
    sleep 1
}

# The hero walks right along the world map's path to the first hut and
# enters it: fire is tapped all the way, and the hut is under the hero for
# 8 frames.
enter_first_level() {
    local entered= i
    xdotool keydown Right
    for ((i = 0; i < 150; i++)); do
        xdotool key space
        sleep 0.03
        if grep -q "LEVEL1.MAP\|Level1.map" "$QV_APP/log.txt"; then
            entered=1
            break
        fi
    done
    xdotool keyup Right
    [ -n "$entered" ] || qv_fail "the hero did not enter a level"
    sleep 1.5
}

# The attract loop at 1920 x 1080, run by a copy of the program of its own
# on an Xvfb of its own beside the stages below, since it takes over a
# minute to reach its scroller: the engine intro, the logo intro, the high
# scores over their demo and the scroller. Runs in the background with the
# program's process id and display; what fails is written to attract-failed.
ATTRACT=$QV_WORK/attract
attract_large() {
    trap - EXIT
    set +e
    local pid=$1 display=$2 started=$EPOCHREALTIME
    measure() {
        DISPLAY=$display qv_shot "attract-1920-$1"
        qv_measure_moving "attract-1920-$1" "$pid" "$ATTRACT" || echo "$QV_WHY" >>"$QV_WORK/attract-failed"
    }
    # The timing of the intros at 60 frames a second: the engine intro's
    # slide and text for 12 s, its spin, the logo intro from 14 s to 44 s.
    at() { sleep "$(awk -v t="$1" -v s0="$started" -v now="$EPOCHREALTIME" 'BEGIN { d = t - (now - s0); print (d > 0 ? d : 0) }')"; }
    at 3
    measure engine-intro
    at 25
    measure logo-intro
    # The high scores stand over a demo in a level: its map is loaded.
    if qv_file_has "$ATTRACT/log.txt" 'Lade Datei ".*\.[Mm][Aa][Pp]"' 70; then
        sleep 2
        measure high-scores
    else
        echo "the attract loop showed no high scores" >>"$QV_WORK/attract-failed"
    fi
    # The scroller's rows fill the screen over its first seconds: it works
    # hardest 8 s to 12 s in.
    if qv_file_has "$ATTRACT/log.txt" "Scroller-Berechnungen nach" 60; then
        sleep 8
        measure scroller
    else
        echo "the attract loop showed no scroller" >>"$QV_WORK/attract-failed"
    fi
    kill -TERM "$pid"
}

qv_start_x

# 0. The attract loop at 1920 x 1080, beside the rest.
qv_copy_to attract 1920 1080
qv_xvfb attract-xvfb
QV_OTHER_PIDS+=("$QV_STARTED")
DISPLAY=$QV_XDISPLAY qv_start_in "$ATTRACT" attract-output
ATTRACT_PID=$QV_STARTED
QV_OTHER_PIDS+=("$ATTRACT_PID")
attract_large "$ATTRACT_PID" "$QV_XDISPLAY" &
ATTRACT_JOB=$!
QV_OTHER_PIDS+=("$ATTRACT_JOB")

# 1. A key in the attract loop opens the menu; a new game; into a level; quit.
fresh_copy
qv_start
qv_window
sleep 1
qv_shot attract-engine-intro
# Space skips the engine intro; the next one, in the logo intro, opens the menu.
wait_for_menu space
qv_shot menu
new_game
qv_shot worldmap
enter_first_level
qv_shot level
qv_key Escape  # back to the menu, the game stays loaded
wait_for_menu "" 40
qv_cpu_check menu-in-game
qv_key Up      # from the first item up to the last: quit
sleep 0.3
qv_key Return
sleep 0.5
qv_cpu_check quit-question
qv_key y
expect_saved_exit "quit from the menu"

# 2. -skipintro opens the menu at once; 3. the window's close request.
fresh_copy
qv_start -skipintro
qv_window
wait_for_menu "" 40 nointro
qv_cpu_check skipintro-menu
# Screens that sit still sleep: the load slots, the options, the help menu
# and a help page.
qv_key Down Return
qv_cpu_check load-slots
qv_key Escape
sleep 0.5
qv_key Down Down Return
qv_cpu_check options
qv_key Escape
sleep 0.5
qv_key F1
qv_cpu_check help-menu
qv_key Return
qv_cpu_check help-page
qv_key Escape
sleep 0.5
qv_key Escape
wait_for_menu "" 20
qv_close
expect_saved_exit "window closed"

# 3. SIGTERM in the attract loop.
fresh_copy
qv_start
qv_window
sleep 2
qv_shot before-sigterm
kill -TERM "$QV_PID"
expect_saved_exit "SIGTERM"

# 4. At 1920 x 1080: the menu sits still; the world map, a level and a
# paddle game hold the frame rate within their CPU.
fresh_copy 1920 1080
PROBE="21 15"
qv_start -skipintro
qv_window
wait_for_menu "" 40 nointro
qv_cpu_check menu-1920
new_game
qv_moving_check worldmap-1920
enter_first_level
qv_moving_check level-1920
qv_key Escape  # back to the menu, the game stays loaded
wait_for_menu "" 40
qv_key Up Up   # from the first item up to the paddle games
sleep 0.3
qv_key Return
sleep 0.5
qv_key Return  # the first game; its ball starts after a second
sleep 1
qv_moving_check paddle-game-1920
kill -TERM "$QV_PID"
expect_saved_exit "SIGTERM at 1920 x 1080"

# The attract loop beside: it ended at SIGTERM as the others did.
wait "$ATTRACT_JOB" || true
rc=0
wait "$ATTRACT_PID" || rc=$?
[ "$rc" -eq 0 ] || qv_fail "the attract loop at 1920 x 1080 ended with exit code $rc"
[ ! -s "$QV_WORK/attract-failed" ] || qv_fail "$(tr '\n' ';' <"$QV_WORK/attract-failed")"
