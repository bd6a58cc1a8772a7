#!/usr/bin/env bash
# The game mode in a real window: the attract loop gives way to the menu at a
# key, a new game reaches the world map and the hero walks into a level; the
# quit item, a window manager's close request and SIGTERM each save the
# settings and the high scores and end with exit code 0; -skipintro opens the
# menu at once; the menu screens, the help menu and a help page sleep while
# they sit still (cpu.txt, as for the editors). Screenshots of each stage stay
# in <build>/window-tests/game/.
#   tests/window/game_test.sh <build folder>
source "$(dirname "$0")/common.sh" "$1" game

# A fresh program copy without high scores.
fresh_copy() {
    qv_copy_program
    rm -f "$QV_APP/scores.dat"
}

# The colour of a picture's pixel as "r g b".
pixel() {
    identify -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" "$1"
}

# Whether the window shows the wrist computer's background picture (the
# virtual screen is drawn at twice its size).
MENU_RGB=
menu_shown() {
    [ -n "$MENU_RGB" ] || MENU_RGB=$(pixel "$QV_APP/Data/Graphics/menu.png" 3 3)
    rm -f "$QV_WORK/probe.png"
    import -window "$QV_WIN" "$QV_WORK/probe.png" 2>/dev/null || return 1
    [ "$(pixel "$QV_WORK/probe.png" 7 7)" = "$MENU_RGB" ]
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

qv_start_x

# 1. A key in the attract loop opens the menu; a new game; into a level; quit.
fresh_copy
qv_start
qv_window
sleep 1
qv_shot attract-engine-intro
# Space skips the engine intro; the next one, in the logo intro, opens the menu.
wait_for_menu space
qv_shot menu
qv_key Return  # new game
sleep 0.5
qv_key Return  # easy
qv_wait_file "$QV_APP/log.txt" "Starte Level-Loop"
sleep 1
qv_shot worldmap
# The hero walks right along the path to the first hut and enters it: fire
# is tapped all the way, and the hut is under the hero for 8 frames.
entered=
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
