#!/usr/bin/env bash
# Rules of the source tree that no compiler checks:
#  - every folder includes only its own headers and those of the layers
#    below it: platform <- foundation <- world <- game <- editors <- app
#    (the embedded files' library, incbin/, stands just above platform;
#    tools/ are programs above all of them);
#  - the program's key codes are named in foundation/KeyCodes.h alone:
#    no raw number is given to a key or passed to a key function elsewhere
#    (the platform's SDL table is the other side of those numbers).
#   source_rules_test.sh <source folder>
set -euo pipefail
cd "$1"

failed=0
fault() {
    echo "$1" >&2
    failed=1
}

declare -A below=(
    [platform]="platform"
    [incbin]="incbin platform"
    [foundation]="foundation incbin platform"
    [world]="world foundation incbin platform"
    [game]="game world foundation incbin platform"
    [editors]="editors game world foundation incbin platform"
    [app]="app editors game world foundation incbin platform"
)
for folder in "${!below[@]}"; do
    while IFS= read -r line; do
        file=${line%%:*}
        # incbin's picture drawers are build programs, not its library: one
        # draws the collision shapes from the world's one table of them.
        case $file in incbin/draw_*.cpp | incbin/DrawTool.h | incbin/DrawnIntro.h) continue ;; esac
        header=$(sed -E 's/.*#include "([^"]*)".*/\1/' <<<"${line#*:}")
        top=${header%%/*}
        [ "$top" = "$header" ] && continue  # beside the including file
        case " ${below[$folder]} " in *" $top "*) ;; *) fault "$line: $folder/ looks up to $top/" ;; esac
    done < <(grep -rnE '^\s*#\s*include\s+"' --include='*.h' --include='*.cpp' "$folder" || true)
done

key_files=(platform foundation world game editors app tools incbin)
while IFS= read -r line; do
    fault "$line: a raw key code (the names are in foundation/KeyCodes.h)"
done < <(grep -rnE \
    -e '\b([A-Za-z_]*Key|kKey[A-Za-z0-9_]*|KEY_[A-Z0-9_]*)\s*=\s*[1-9][0-9]*\s*[;,]' \
    -e '\b(KeyHit|KeyDown|KeyRepeat|Repeats|InjectKeyDown|InjectKeyUp|InjectChar)\(\s*[0-9]' \
    --include='*.h' --include='*.cpp' "${key_files[@]}" |
    grep -vE '^(foundation/KeyCodes\.h|platform/Events\.cpp):' || true)

[ $failed -eq 0 ] && echo "the includes look down and the key codes have one home"
exit $failed
