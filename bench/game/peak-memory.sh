#!/usr/bin/env bash
# The game's peak resident memory for a player who has reached level 2000 (bench/game/map-player.sh):
# start-up, the title with the daily bonus, the map scrolled from level 2000 up to level 1 and down
# again (every number of the map drawn), level 1999 from the map and a tap on its board, on a
# virtual display, through bench/engine/startup.sh (which takes the same for a fresh player).
#   bench/game/peak-memory.sh [BUILD_DIR (default build)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/../.."
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<'AUTO'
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
export POMEREL_STARTUP_SETUP="$here/map-player.sh"
export POMEREL_STARTUP_SCRIPT="$script"
"$root/bench/engine/startup.sh" "${1:-$root/build}"
