#!/bin/sh
# A fresh player's first visit in the real game under a virtual display (player_walk.auto, with the
# play of level 1 taken from level1_win.auto), against the real pomerel-server on a free loopback
# port for the sandbox store; then a second start on the same data folder (player_walk_again.auto).
# Checks what the player kept: level 1's stars, the coins of the bonus and the purchase, the music
# switched off before and after the restart, and every screenshot.
# Usage: player_walk.sh POMEREL POMEREL_SERVER SOURCE_DIR OUTDIR
set -u
game=$1 server=$2 src=$3 out=$4
here=$src/tests/screens_game
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v sqlite3 >/dev/null 2>&1; then
    echo "SKIP: xvfb-run or sqlite3 is not installed (apt-get install xvfb sqlite3)"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" "$out/server" || exit 1
cd "$out" || exit 1

# The operator keeps the special offer out of the coin shop, so the walk's shop opens alone (the
# popups' walk meets the offer over it).
printf '{"SHOP_SPECIAL_OFFER_RATE": 0}\n' >server/remote-config.json || exit 1
# The server on a port of its choosing, loopback only; stopped however this script ends.
"$server" --host 127.0.0.1 --port 0 --port-file server/port --db sqlite:server/pomerel.db \
    --data-dir server >server/server.log 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null; wait $server_pid 2>/dev/null' EXIT
tries=0
until [ -s server/port ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $server_pid 2>/dev/null; then
        cat server/server.log
        echo "FAIL: pomerel-server did not start"
        exit 1
    fi
    sleep 0.1
done
url=http://127.0.0.1:$(cat server/port)

# Level 1's play, from its start popup to the win popup, with the screenshots named for the walk;
# the win is photographed once the popup has opened and counted its stars.
awk '/^#/ { next }
/^tap btnContinue/ { exit }
/^screenshot level1_win/ { print "wait 2.5" }
{ sub(/^screenshot level1_/, "screenshot walk_level1_"); print }' "$here/level1_win.auto" >level1_moves.auto || exit 1
awk -v moves=level1_moves.auto '/^# the moves of level 1$/ { while ((getline line < moves) > 0) print line; next }
{ print }' "$here/player_walk.auto" >player_walk.auto || exit 1

# Ads fail to load, so no interstitial stands between the screens (the ads have their own tests).
play() {
    LANG=en_US.UTF-8 XDG_DATA_HOME="$out/data" timeout 150 xvfb-run -a "$game" --server "$url" --ads-fail \
        --data-dir "$out/data" --automation "$1" >"$2" 2>&1
    status=$?
    grep -v '^ALSA' "$2"
    [ $status -eq 0 ] || { echo "FAIL: the game ended with status $status ($1)"; exit 1; }
}
setting() { sqlite3 "$out/data/settings.db" "SELECT value FROM settings WHERE key = '$1'"; }

play player_walk.auto game.log
grep -q 'Play log : stage 1 .* win 1' game.log || { echo "FAIL: level 1 was not won"; exit 1; }
stars=$(sqlite3 "$out/data/settings.db" "SELECT json_extract(value, '\$.stars[0]') FROM settings WHERE key = 'USER_STAGE'")
[ "$stars" = 3 ] || { echo "FAIL: level 1 kept $stars stars, not 3"; exit 1; }
[ "$(setting LEVEL)" = 2 ] || { echo "FAIL: the player reached level $(setting LEVEL), not 2"; exit 1; }
# 200 to start with, 10 of the first day's bonus, 150 bought.
[ "$(setting COIN)" = 360 ] || { echo "FAIL: $(setting COIN) coins, not 360"; exit 1; }
[ "$(setting com.korvanta.pomerel.iap.coin2)" = 1 ] || { echo "FAIL: the purchase was not counted"; exit 1; }
[ "$(setting IsMusicOn)" = 0 ] || { echo "FAIL: the music was not switched off"; exit 1; }

play "$here/player_walk_again.auto" game_again.log
[ "$(setting IsMusicOn)" = 0 ] || { echo "FAIL: the music came back on after the restart"; exit 1; }
[ "$(setting LAUNCH_COUNT)" = 2 ] || { echo "FAIL: $(setting LAUNCH_COUNT) launches, not 2"; exit 1; }

for shot in splash daily_bonus daily_bonus_claimed title map level1_start level1_combination level1_win \
    map_stars level2_start title_again shop store_confirm shop_thanks shop_coins settings settings_music_off \
    again_title again_settings; do
    [ -s "walk_$shot.png" ] || { echo "FAIL: no screenshot walk_$shot.png"; exit 1; }
done
echo "the player's walk kept level 1's stars, 360 coins and the music off; screenshots in $out"
