#!/bin/sh
# An administrator builds a level in the real game's editor under a virtual display, against a real
# pomerel-server: saves it, loads it back, test-plays it to a win; then pomerel-sim downloads the
# saved level and plays it.  Usage: editor_smoke.sh POMEREL SERVER SIM SCRIPT OUTDIR
set -u
game=$1 server=$2 sim=$3 script=$4 out=$5
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (apt-get install xvfb), so the game cannot open a window here"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" "$out/server" || exit 1
cd "$out" || exit 1
"$server" --port 0 --port-file server/port --db "sqlite:$out/server/levels.db" --data-dir "$out/server" >server/log 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null' EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -s server/port ] && break; sleep 0.3; done
url="http://127.0.0.1:$(cat server/port)"
player=$(id -un)
run_game() {
    XDG_DATA_HOME="$out/data" timeout 180 xvfb-run -a "$game" --server "$url" --data-dir "$out/data" \
        --scene Editor --automation "$1" >"$2" 2>&1
}
# The first start signs the player in (account 1 of this fresh server); then it becomes an administrator.
printf 'wait 4\nquit\n' >first.auto
run_game first.auto first.log || { echo "FAIL: the game did not start"; cat first.log; exit 1; }
"$server" admin grant 1 --db "sqlite:$out/server/levels.db" --data-dir "$out/server" || exit 1
run_game "$script" game.log
status=$?
grep -v '^ALSA' game.log
if [ $status -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    exit 1
fi
for shot in editor_04-built.png editor_07-loaded.png editor_10-won.png editor_11-back.png; do
    if [ ! -s "$shot" ]; then
        echo "FAIL: no screenshot $shot"
        exit 1
    fi
done
"$sim" levels download --server "$url" --name "$player" --out levels 2>/dev/null || { echo "FAIL: no download"; exit 1; }
play=$("$sim" play --level-file levels/level_12.txt --runs 20 --seed 1 --bot greedy --json) || { echo "FAIL: the saved level does not play"; exit 1; }
echo "$play"
case "$play" in
    *'"wins":0,'*) echo "FAIL: the saved level was never won"; exit 1 ;;
esac
echo "level 12 built, saved, loaded, test-played and downloaded; screenshots in $out"
