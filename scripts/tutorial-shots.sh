#!/usr/bin/env bash
# A screenshot of each family's tutorial level, with its tutorial page open, from the real game under
# a virtual display.
#
#   scripts/tutorial-shots.sh OUTDIR [BUILD]     every family (BUILD: the build tree, default build/)
#   scripts/tutorial-shots.sh OUTDIR BUILD 61 121 only these tutorial levels
#
# Writes OUTDIR/tutorial_LEVEL_FAMILY.png for each (the page), OUTDIR/board_LEVEL_FAMILY.png (the board
# once the page is closed), and OUTDIR/contact_sheet.png (the pages, eight a row, when imagemagick's
# montage is installed).  Each level is played from a fresh data folder, so
# no stored progress or daily bonus comes between.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: tutorial-shots.sh OUTDIR [BUILD] [LEVEL ...]}"
build="${2:-$root/build}"
shift $(( $# >= 2 ? 2 : 1 ))
game="$build/src/app/pomerel"
sim="$build/tools/sim/pomerel-sim"
command -v xvfb-run >/dev/null || { echo "tutorial-shots: xvfb-run is not installed (apt-get install xvfb)" >&2; exit 1; }
[ -x "$game" ] && [ -x "$sim" ] || { echo "tutorial-shots: build the game first (scripts/build.sh plain)" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shots=0
while IFS=$'\t' read -r level family; do
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$level"; then continue; fi
    name="tutorial_$(printf %04d "$level")_${family// /_}"
    rm -rf "$work/data" && mkdir -p "$work/data"
    # The start popup, then the level with its tutorial page (levels 1 to 5 show theirs over play).
    cat >"$work/shot.auto" <<AUTO
expect StartPopup 20
wait 1
tap btnStart
wait 3
screenshot $out/$name.png
tap btnClose
wait 1.5
screenshot $out/${name/tutorial_/board_}.png
quit
AUTO
    if LANG=en_US.UTF-8 XDG_DATA_HOME="$work/data" timeout 120 xvfb-run -a "$game" --offline \
        --data-dir "$work/data" --level-file "$root/resources/Levels/level_$level.txt" \
        --automation "$work/shot.auto" >"$work/game.log" 2>&1 && [ -s "$out/$name.png" ]; then
        echo "$name.png"
        shots=$((shots + 1))
    else
        echo "tutorial-shots: level $level ($family) failed:" >&2
        grep -v '^ALSA' "$work/game.log" | tail -5 >&2
    fi
done < <("$sim" families)

if command -v montage >/dev/null && [ $shots -gt 0 ]; then
    montage "$out"/tutorial_*.png -tile 8x -geometry 270x480+6+6 -title "tutorial levels" "$out/contact_sheet.png" 2>/dev/null &&
        echo "contact_sheet.png"
fi
echo "tutorial-shots: $shots screenshots in $out"
