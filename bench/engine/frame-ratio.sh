#!/usr/bin/env bash
# The game's frame cost against a bare SDL program drawing the same pictures, in one run on one
# virtual display: `pomerel --frame-report` plays level 1 on the level screen and writes every
# measured frame's drawing calls; engine_bare_frames replays those calls with nothing of the
# engine.  Prints both reports and the ratios (game ÷ bare) of the median, the 99th percentile and
# the processor time a frame.
#   bench/engine/frame-ratio.sh [BUILD_DIR (default build)] [FRAMES (default 600)]
# Another scene to measure: POMEREL_FRAME_ARGS adds options to the game (--level-file FILE
# --automation SCRIPT; frames are measured from a second after the script's fourth step), and
# POMEREL_FRAME_SETUP names a command run first with the game's data folder as its argument.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
frames="${2:-600}"
game="$build/src/app/pomerel"
bare="$build/bench/engine/engine_bare_frames"
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "frame-ratio: $program is not built (cmake --build $build --target pomerel engine_bare_frames)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
if [ -n "${POMEREL_FRAME_SETUP:-}" ]; then $POMEREL_FRAME_SETUP "$work/data"; fi
both="'$game' --offline --data-dir '$work/data' --frame-report $frames --frame-dump '$work/frames.txt' ${POMEREL_FRAME_ARGS:-} && '$bare' '$work/frames.txt'"
if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 800x1400x24" sh -c "$both" 2>"$work/log" | tee "$work/out"
elif [ -n "${DISPLAY:-}" ]; then
    sh -c "$both" 2>"$work/log" | tee "$work/out"
else
    echo "frame-ratio: no display and no xvfb-run (apt-get install xvfb)" >&2
    exit 2
fi
awk '
    /^frame-report: median/ { gm = $3; gp = $9 }
    /^frame-report: processor/ { gc = $9 }
    /^bare: median/ { bm = $3; bp = $9 }
    /^bare: processor/ { bc = $9 }
    END {
        if (bp == "" || gp == "") { print "frame-ratio: a report is missing"; exit 1 }
        printf "ratio (game / bare): median %.2f, p99 %.2f, processor time a frame %.2f\n", gm / bm, gp / bp, gc / bc
    }' "$work/out"
