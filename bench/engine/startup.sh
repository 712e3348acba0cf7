#!/usr/bin/env bash
# A fresh player's start-up and two scene changes in the real game on a virtual display: the time
# from the window opening to the title on screen, how long each faded change loaded behind its
# cover (the player's wait beyond the fade's own), and the game's peak resident memory.
#   bench/engine/startup.sh [BUILD_DIR (default build)]
# Another player and walk: POMEREL_STARTUP_SETUP names a command run first with the game's data
# folder as its argument, POMEREL_STARTUP_SCRIPT an automation script played instead of this one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
game="$build/src/app/pomerel"
[ -x "$game" ] || { echo "startup: $game is not built" >&2; exit 2; }
command -v xvfb-run >/dev/null 2>&1 || { echo "startup: no xvfb-run (apt-get install xvfb)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "startup: no /usr/bin/time (apt-get install time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
if [ -n "${POMEREL_STARTUP_SETUP:-}" ]; then $POMEREL_STARTUP_SETUP "$work/data"; fi
# Title (after the fresh player's daily bonus), the map, level 1's start panel and a tap on the board.
cat >"$work/run.auto" <<'AUTO'
wait 2.5
tap btnClaim
wait 2
tap btnClose
wait 1
tap btnStageList
wait 4
tap StageListCell_1
wait 4
key Tab
key Enter
wait 2
key Enter
wait 2
quit
AUTO
if [ -n "${POMEREL_STARTUP_SCRIPT:-}" ]; then cp "$POMEREL_STARTUP_SCRIPT" "$work/run.auto"; fi
LANG=en_US.UTF-8 XDG_DATA_HOME="$work/data" xvfb-run -a -s "-screen 0 720x1300x24" \
    /usr/bin/time -v "$game" --offline --data-dir "$work/data" --automation "$work/run.auto" >"$work/log" 2>&1 || {
    grep -v '^ALSA' "$work/log" | tail -20
    exit 1
}
grep -E '^Scene .* (on screen|loaded behind)' "$work/log"
awk '/Maximum resident set size/ { printf "peak resident memory: %.1f MB\n", $6 / 1024 }' "$work/log"
