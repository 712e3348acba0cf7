#!/bin/sh
# The real game under a virtual display quits cleanly, with exit status 0 and no sanitizer report,
# in both build trees: once in the middle of a level (tweens running, the board falling) through
# the automation's quit, once through the title's quit popup (the game's own way out), after the
# fresh player's daily bonus is claimed and closed.
# Usage: exit_smoke.sh POMEREL LEVEL OUTDIR
set -u
game=$1 level=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (apt-get install xvfb), so the game cannot open a window here"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" || exit 1
cd "$out" || exit 1
cat >mid-level.auto <<'AUTO'
expect StartPopup
tap btnStart
wait 1.5
tapcell 8 6
wait 0.2
tapcell 4 4
wait 0.1
quit
AUTO
cat >title-quit.auto <<'AUTO'
wait 1
tap btnClaim
wait 2
tap btnClose
expect Title 10
back
expect ExitPopup
wait 0.5
tap btnQuit
wait 5
AUTO
failed=0
# In the ASan tree: a leak report makes the status 0 here and is judged below, because the display
# and audio libraries (D-Bus, Mesa's driver, unloaded by SDL_Quit) leave a few blocks of their own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}exitcode=0"
run() {
    name=$1; shift
    XDG_DATA_HOME="$out/data" timeout 170 xvfb-run -a "$game" --offline --data-dir "$out/data" "$@" >"$name.log" 2>&1
    status=$?
    if [ $status -ne 0 ]; then
        grep -v '^ALSA' "$name.log" | tail -40
        echo "FAIL: $name: the game ended with status $status"
        failed=1
    elif grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' "$name.log"; then
        grep -v '^ALSA' "$name.log" | tail -60
        echo "FAIL: $name: a sanitizer report"
        failed=1
    elif grep -q 'LeakSanitizer' "$name.log" && grep -Eq '^ +#[0-9]+ .* in pomerel::' "$name.log"; then
        grep -v '^ALSA' "$name.log" | tail -60
        echo "FAIL: $name: the game's own memory leaked"
        failed=1
    else
        grep -q 'LeakSanitizer' "$name.log" && echo "$name: leaks only inside the system's libraries (not the game's)"
        echo "$name: exit status 0"
    fi
}
run mid-level --level-file "$level" --automation mid-level.auto
# The quit popup's yes ends the loop before the script's last wait: the script did not finish, but
# the game asked to quit, so that is a clean end too.  Status 3 would mean a failed step.
run title-quit --scene Title --automation title-quit.auto
exit $failed
