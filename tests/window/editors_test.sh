#!/usr/bin/env bash
# The map editor, the tile set editor and the text viewer in a real window,
# with the program's own file dialogs (QUORVANE_FILE_DIALOG=builtin):
# the map editor opens Level1 from its open dialog, places a tile, saves and
# quits, finds the tile there when it opens the level again, and exports a
# PNG of (W - 4) x TW by (H - 4) x TH through its save form; the tile set
# editor changes a tile's collision, saves and reads it back; the text viewer
# pages, opens its menu and its dialog. Each screen that sits still is
# measured for 3 s (QV_CPU_SECONDS) and its CPU time must stay at or below 5 % of one core
# (20 % in the sanitizer build; cpu.txt). Screenshots stay in <build>/window-tests/editors/.
#   tests/window/editors_test.sh <build folder>
source "$(dirname "$0")/common.sh" "$1" editors

export QUORVANE_FILE_DIALOG=builtin

# A big-endian unsigned 32-bit number of a file at a byte offset.
be32() {
    local b
    read -r -a b < <(od -An -tu1 -j "$2" -N 4 "$1")
    echo $(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
}
byte_at() {
    od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '
}

# The main-layer value of cell (x, y) of a version 4 level file: version,
# width, height, layer mask, title, tile set, background, scroll byte, music,
# then the stored layers column by column.
level_cell() {
    local f=$1 x=$2 y=$3 w h mask off i
    w=$(be32 "$f" 4)
    h=$(be32 "$f" 8)
    mask=$(byte_at "$f" 12)
    off=13
    for i in 1 2 3; do off=$((off + 4 + $(be32 "$f" "$off"))); done
    off=$((off + 1))
    off=$((off + 4 + $(be32 "$f" "$off")))
    ((mask & 2)) || { echo 0; return; }
    ((mask & 1)) && off=$((off + w * h * 4))
    be32 "$f" $((off + (x * h + y) * 4))
}

# The collision byte of tile id in a ".til" file: version, picture name,
# edge tile, highest tile, record count, then the records.
tile_collision() {
    local f=$1 id=$2 off n i frames
    off=$((1 + 4 + $(be32 "$f" 1)))
    n=$(be32 "$f" $((off + 8)))
    off=$((off + 12))
    for ((i = 0; i < n; i++)); do
        if [ "$(be32 "$f" "$off")" -eq "$id" ]; then
            byte_at "$f" $((off + 4))
            return
        fi
        frames=$(($(byte_at "$f" $((off + 12))) + 1))
        off=$((off + 13 + 4 * frames))
    done
    echo "none"
}

# A mouse button held for a moment, as a hand clicks: the editors look at
# the buttons' state once a pass.
click() {
    xdotool mousemove --window "$QV_WIN" "$1" "$2"
    sleep 0.1
    xdotool mousedown "$3"
    sleep 0.15
    xdotool mouseup "$3"
    sleep 0.15
}

# A 16 x 16 area of a screenshot of the window.
crop() {
    convert "$1" -crop "16x16+$2+$3" +repage "$4"
}

qv_start_x
LEVEL=Data/Levels/Level1.map

# ---- the map editor ----
qv_copy_program
qv_start mapedit
qv_window
sleep 1
qv_cpu_check mapedit-start-menu
qv_key Down Return  # "Edit Map": the open dialog in Data/Levels/
qv_cpu_check mapedit-open-dialog
# "..", then the files in name order: Level1.map is the second entry.
qv_key Down Return
qv_wait_file "$QV_APP/log.txt" "Level1.map"
qv_cpu_check mapedit-edit-loop
# Tile 23 (column 5, row 1 of the selector) picked with the right button and
# placed with the left into map cell (10, 10): the map field starts at
# (288, 10), 16-pixel cells.
before=$(level_cell "$QV_APP/$LEVEL" 10 10)
tile=23
[ "$before" -ne "$tile" ] || tile=24
click $((16 * (tile % 18) + 8)) $((10 + 16 * (tile / 18) + 8)) 3
click $((288 + 16 * 10 + 8)) $((10 + 16 * 10 + 8)) 1
qv_shot mapedit-placed
qv_key Escape
qv_cpu_check mapedit-escape-menu
qv_key Down Down Return  # "Save": the level was opened, so no question
sleep 1
[ "$(level_cell "$QV_APP/$LEVEL" 10 10)" -eq "$tile" ] || qv_fail "the saved level has no tile $tile at (10, 10)"
echo "ok: the map editor saved tile $tile at (10, 10)"

# The properties dialog, left with Escape.
qv_key Escape Return
qv_cpu_check mapedit-properties
qv_key Escape
sleep 0.5

# "Save PNG": the save form, a name, Enter.
qv_key Escape Down Return
qv_cpu_check mapedit-save-form
qv_type export
qv_key Return
qv_wait_file "$QV_APP/export.png" "" 60
sleep 1
w=$(be32 "$QV_APP/$LEVEL" 4)
h=$(be32 "$QV_APP/$LEVEL" 8)
size=$(identify -format "%w %h" "$QV_APP/export.png")
[ "$size" = "$(((w - 4) * 16)) $(((h - 4) * 16))" ] || qv_fail "export.png is $size, the level $w x $h"
echo "ok: export.png is $size for a level of $w x $h"

# "Quit Without Saving" (two up from "Properties"), then "Quit".
qv_key Escape Up Up Return
sleep 0.5
qv_key Up Return
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the map editor ended with exit code $QV_RC"

# Opened again: the tile is there. With the other layers hidden (T twice) and
# no collision overlay (Z), the cell shows the tile as the selector does.
qv_start mapedit
qv_window
sleep 1
qv_key Down Return
sleep 1
qv_key Down Return
qv_wait_file "$QV_APP/log.txt" "Level1.map"
sleep 1
qv_key t t z
# The pointer off the map: its cell would show the selection's preview.
xdotool mousemove --window "$QV_WIN" 5 470
sleep 1
import -window "$QV_WIN" "$QV_WORK/reopened.png"
cp "$QV_WORK/reopened.png" "$QV_SHOTS/mapedit-reopened.png"
crop "$QV_WORK/reopened.png" $((288 + 160)) $((10 + 160)) "$QV_WORK/cell.png"
crop "$QV_WORK/reopened.png" $((16 * (tile % 18))) $((10 + 16 * (tile / 18))) "$QV_WORK/tile.png"
diff=$(compare -metric AE "$QV_WORK/cell.png" "$QV_WORK/tile.png" null: 2>&1 || true)
[ "$diff" = "0" ] || qv_fail "the reopened level's cell (10, 10) differs from tile $tile in $diff pixels"
echo "ok: the reopened level shows tile $tile at (10, 10)"
qv_close
sleep 1
qv_key Up Up Return  # the close asks: "Quit Without Saving"
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the map editor ended with exit code $QV_RC after the close"

# ---- the tile set editor ----
TILESET=Data/Tileset/sample.til
old=$(tile_collision "$QV_APP/$TILESET" 1)
[ "$old" != none ] || qv_fail "the sample tile set has no tile 1"
qv_start ted
qv_window
sleep 1
qv_cpu_check ted-start-menu
qv_key Down Return  # "Edit TileSet": the open dialog in Data/Tileset/
sleep 1
# "..", sample.ini, sample.png, sample.til, sample.zlc.
qv_key Down Down Down Return
sleep 1
qv_cpu_check ted-form
# Page Down: tile 1 (row 3); two down: Collision; Enter: the picker.
qv_key Next Down Down Return
qv_cpu_check ted-collision-picker
if [ "$old" -lt 22 ]; then qv_key Right; new=$((old + 1)); else qv_key Left; new=$((old - 1)); fi
qv_key Return
sleep 0.5
qv_key Up Up Return  # row 3: the tile picker
qv_cpu_check ted-tile-picker
qv_key Escape
sleep 0.5
qv_key Escape
qv_cpu_check ted-escape-menu
qv_key Return  # "Save": the opened file
sleep 1
[ "$(tile_collision "$QV_APP/$TILESET" 1)" = "$new" ] || qv_fail "tile 1's collision is $(tile_collision "$QV_APP/$TILESET" 1), not $new"
qv_key Escape Down Down Down Down Return  # "Quit Without Saving"
sleep 0.5
qv_key Up Return  # "Quit"
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the tile set editor ended with exit code $QV_RC"
# Read back in the editor: tile 1 shows the new collision.
qv_start ted
qv_window
sleep 1
qv_key Down Return
sleep 1
qv_key Down Down Down Return
sleep 1
qv_key Next
sleep 1
qv_shot ted-reloaded
qv_close
sleep 1
qv_key Down Down Down Down Return
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the tile set editor ended with exit code $QV_RC after the close"
echo "ok: tile 1's collision went from $old to $new and was read back"

# ---- the text viewer ----
qv_start textview -f Data/Text/help.txt
qv_window
sleep 2
qv_cpu_check textview-page
qv_key Next
sleep 0.5
qv_shot textview-page-2
qv_key Escape
qv_cpu_check textview-menu
qv_key Return
qv_cpu_check textview-open-dialog
qv_key Escape
sleep 1
qv_key Down Return  # "Beenden"
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the text viewer ended with exit code $QV_RC"
# Without a file: the usage box waits for a key.
qv_start textview
qv_window
sleep 2
qv_cpu_check textview-usage-box
qv_close
qv_wait_exit 30
[ "$QV_RC" -eq 0 ] || qv_fail "the text viewer ended with exit code $QV_RC after the close"
echo "ok: the text viewer"
