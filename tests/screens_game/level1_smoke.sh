#!/bin/sh
# Plays level 1 in the real game under a virtual display, from the first tap to the win panel, and
# checks the three screenshots.  Usage: level1_smoke.sh POMEREL SCRIPT LEVEL OUTDIR
set -u
game=$1 script=$2 level=$3 out=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (apt-get install xvfb), so the game cannot open a window here"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" || exit 1
cd "$out" || exit 1
# A fresh player: the settings file goes to the output folder, not the user's own.
XDG_DATA_HOME="$out/data" timeout 180 xvfb-run -a "$game" --offline --data-dir "$out/data" --level-file "$level" --automation "$script" >game.log 2>&1
status=$?
grep -v '^ALSA' game.log
if [ $status -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    exit 1
fi
for shot in level1_start.png level1_combination.png level1_win.png; do
    if [ ! -s "$shot" ]; then
        echo "FAIL: no screenshot $shot"
        exit 1
    fi
done
if ! grep -q 'Play log : stage 1 .* win 1' game.log; then
    echo "FAIL: the game did not report a won level 1"
    exit 1
fi
echo "level 1 won; screenshots in $out"
