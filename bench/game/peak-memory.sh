#!/usr/bin/env bash
# The game's peak resident memory for a player who has reached level 2000 (bench/game/map-player.sh):
# start-up, the title with the daily bonus, the map scrolled from level 2000 up to level 1 and down
# again (every number of the map drawn), level 1999 from the map and a tap on its board, on a
# virtual display.  bench/engine/startup.sh takes the same for a fresh player.
#   bench/game/peak-memory.sh [BUILD_DIR (default build)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/../.."
build="${1:-$root/build}"
game="$build/src/app/pomerel"
[ -x "$game" ] || { echo "peak-memory: $game is not built" >&2; exit 2; }
command -v xvfb-run >/dev/null 2>&1 || { echo "peak-memory: no xvfb-run (apt-get install xvfb)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "peak-memory: no /usr/bin/time (apt-get install time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/map-player.sh" "$work/data"
cat >"$work/run.auto" <<'AUTO'
wait 2.5
tap btnClaim
wait 2
tap btnClose
wait 1
tap btnStageList
wait 4
scroll Scroll 1 10
scroll Scroll 0 10
tap StageListCell_1999
wait 4
key Tab
key Enter
wait 2
key Enter
wait 2
quit
AUTO
LANG=en_US.UTF-8 XDG_DATA_HOME="$work/data" xvfb-run -a -s "-screen 0 720x1300x24" \
    /usr/bin/time -v "$game" --offline --data-dir "$work/data" --automation "$work/run.auto" >"$work/log" 2>&1 || {
    grep -v '^ALSA' "$work/log" | tail -20
    exit 1
}
grep -E '^Scene .* (on screen|loaded behind)' "$work/log"
awk '/Maximum resident set size/ { printf "peak resident memory: %.1f MB\n", $6 / 1024 }' "$work/log"
