#!/usr/bin/env bash
# Frame time while the win popup counts the treasure chest up to full and the chest opens, against
# the bare SDL reference in the same run (bench/engine/frame-ratio.sh): level 7 of one colour is
# won with one tap by a player with 27 chest stars, so its three stars fill the chest; show time is
# skipped, so the measured frames are the popup's.
#   bench/game/win-popup-frames.sh [BUILD_DIR (default build)] [FRAMES (default 600)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/../.."
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
cat >"$script" <<'AUTO'
expect StartPopup
tap btnStart
wait 2
tapcell 4 4
wait 1.5
tap btnSkip
wait 30
AUTO
export POMEREL_FRAME_SETUP="$root/tests/screens_game/popups_walk_player.sh"
export POMEREL_FRAME_ARGS="--level-file $root/tests/screens_game/popups_win_level.txt --automation $script"
exec "$root/bench/engine/frame-ratio.sh" "${1:-$root/build}" "${2:-600}"
