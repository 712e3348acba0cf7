#!/bin/sh
# The real game under a virtual display: a rewarded video watched to its end pays, one closed early
# does not.  Usage: ads_smoke.sh POMEREL SCRIPT OUTDIR
set -u
game=$1 script=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (apt-get install xvfb), so the game cannot open a window here"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" || exit 1
cd "$out" || exit 1
# Online, so the ads load, but no game server: port 9 refuses at once.
XDG_DATA_HOME="$out/data" timeout 120 xvfb-run -a "$game" --server http://127.0.0.1:9 --data-dir "$out/data" \
    --automation "$script" >game.log 2>&1
status=$?
grep -v '^ALSA' game.log
if [ $status -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    exit 1
fi
for shot in video_watched.png video_early.png; do
    if [ ! -s "$shot" ]; then
        echo "FAIL: no screenshot $shot"
        exit 1
    fi
done
if ! grep -q '^automation video: rewarded$' game.log || ! grep -q '^automation video: not rewarded$' game.log; then
    echo "FAIL: the watched video did not pay, or the one closed early did"
    exit 1
fi
if [ "$(grep -n 'automation video' game.log | head -1 | cut -d: -f2-)" != "automation video: rewarded" ]; then
    echo "FAIL: the answers came in the wrong order"
    exit 1
fi
echo "a watched video paid and an early-closed one did not; screenshots in $out"
