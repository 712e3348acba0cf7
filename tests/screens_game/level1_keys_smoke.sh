#!/bin/sh
# Plays level 1 to the win panel in the real game under a virtual display from the keyboard alone:
# the mouse script of level1_win.auto turned into keys (each cell tap becomes arrow keys that walk
# the board's cursor from where it stands, then Space for the first and Enter for the others; each
# button tap becomes Tab pressed until the ring stands on that button (tabto), then Enter), with the
# hammer armed and put down again (1) and the pause popup opened and closed (Escape) before the
# first move.  Saves screenshots of the focus ring, the hammer, the pause popup and the cursor.  Usage: level1_keys_smoke.sh POMEREL MOUSESCRIPT LEVEL OUTDIR
set -u
game=$1 mouse=$2 level=$3 out=$4
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (apt-get install xvfb), so the game cannot open a window here"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" || exit 1
cd "$out" || exit 1
# The cursor starts on the middle cell (4, 4); row 0 is at the bottom, so Up raises the row.
awk 'BEGIN { cx = 4; cy = 4; cells = 0; buttons = 0 }
/^tapcell / {
    while (cx < $2) { print "key Right"; cx++ }
    while (cx > $2) { print "key Left"; cx-- }
    while (cy < $3) { print "key Up"; cy++ }
    while (cy > $3) { print "key Down"; cy-- }
    if (cells++ == 0) {
        print "screenshot keys_cursor.png"
        print "key Space"
    } else {
        print "key Enter"
    }
    next
}
/^tap / {
    print "tabto " $2
    if (buttons++ == 0) print "wait 0.1\nscreenshot keys_focus.png"
    print "key Enter"
    next
}
/^screenshot level1_start/ {
    print "screenshot keys_start.png"
    # Before the first move: 1 arms the hammer and 1 again puts it down, Escape opens the pause
    # popup and Escape closes it; the board is as it was.
    print "key 1\nexpect ActionItemPopup\nwait 0.4\nscreenshot keys_hammer.png\nkey 1\nexpect Game"
    print "key Escape\nexpect PausePopup\nwait 0.6\nscreenshot keys_pause.png\nkey Escape\nexpect Game\nwait 0.3"
    next
}
/^screenshot / { print "screenshot keys_" substr($2, 8); next }
{ print }' "$mouse" >level1_keys.auto || exit 1
if grep -q -e '^tap' level1_keys.auto; then
    echo "FAIL: the keyboard script still taps"
    exit 1
fi
XDG_DATA_HOME="$out/data" timeout 180 xvfb-run -a "$game" --offline --data-dir "$out/data" --level-file "$level" --automation level1_keys.auto >game.log 2>&1
status=$?
grep -v '^ALSA' game.log
if [ $status -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    exit 1
fi
for shot in keys_focus.png keys_hammer.png keys_pause.png keys_cursor.png keys_win.png; do
    if [ ! -s "$shot" ]; then
        echo "FAIL: no screenshot $shot"
        exit 1
    fi
done
if ! grep -q 'Play log : stage 1 .* win 1' game.log; then
    echo "FAIL: the game did not report a won level 1"
    exit 1
fi
echo "level 1 won from the keyboard; screenshots in $out"
