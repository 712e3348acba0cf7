#!/usr/bin/env bash
# Frame time while the level map scrolls from level 1 down to level 2000 and back up, ten seconds
# each way at an even speed, against the bare SDL reference in the same run
# (bench/engine/frame-ratio.sh).  The player has reached level 2000 with stars on every level, so
# every cell shows its number, stars and goal.  The measured frames are the scroll's 1,200.
#   bench/game/map-scroll-frames.sh [BUILD_DIR (default build)]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/../.."
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
# The measure starts 60 frames after the fourth step: the map is built and back at level 1 by then.
cat >"$script" <<'AUTO'
expect Stage 10
wait 1
scroll Scroll 1 0
wait 0
wait 1
scroll Scroll 0 10
scroll Scroll 1 10
wait 5
AUTO
export POMEREL_FRAME_SETUP="$here/map-player.sh"
export POMEREL_FRAME_ARGS="--scene Stage --automation $script"
exec "$root/bench/engine/frame-ratio.sh" "${1:-$root/build}" 1200
