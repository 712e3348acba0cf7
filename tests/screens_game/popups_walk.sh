#!/bin/sh
# Walks the popups of a level in the real game under a virtual display (popups_walk.auto, every
# button by its name) and checks what the player kept: the chest opened, the bought rocket used,
# the coins spent, five moves bought and three watched for, the video paid once, level 7 won.
# Usage: popups_walk.sh POMEREL SOURCE_DIR OUTDIR
set -u
game=$1 src=$2 out=$3
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v sqlite3 >/dev/null 2>&1; then
    echo "SKIP: xvfb-run or sqlite3 is not installed (apt-get install xvfb sqlite3)"
    exit 77
fi
rm -rf "$out" && mkdir -p "$out/data" || exit 1
cd "$out" || exit 1
"$src/tests/screens_game/popups_walk_player.sh" "$out/data" || exit 1
# The remote switch of the video for three moves, and the special offer over every coin shop while it
# runs (the walk meets it for sure), as an earlier launch fetched them.
sqlite3 "$out/data/settings.db" \
    "INSERT OR REPLACE INTO settings VALUES ('REMOTE_CONFIG', '{\"EXTRA_MOVE_REWARD_ENABLED\":true,\"SHOP_SPECIAL_OFFER_RATE\":100}');" || exit 1
# Online, so the development ads load, but no game server: port 9 of this machine refuses at once.
LANG=en_US.UTF-8 XDG_DATA_HOME="$out/data" timeout 200 xvfb-run -a "$game" --server http://127.0.0.1:9 \
    --data-dir "$out/data" --level-file "$src/tests/screens_game/popups_walk_level.txt" \
    --automation "$src/tests/screens_game/popups_walk.auto" >game.log 2>&1
status=$?
grep -v '^ALSA' game.log
[ $status -eq 0 ] || { echo "FAIL: the game ended with status $status"; exit 1; }
grep -q 'Play log : stage 7 .* win 1' game.log || { echo "FAIL: level 7 was not won"; exit 1; }
# Five moves for coins and three for the video, in the attempt that was won.
grep -q 'Play log : stage 7 .* extra 8 win 1' game.log || { echo "FAIL: the won attempt did not get 5 + 3 moves"; exit 1; }
# The video paid out once, and its moves were counted once.
[ "$(grep -c 'af_ad_view af_adrev_ad_type=Reward' game.log)" = 1 ] || { echo "FAIL: not one paid video"; exit 1; }
[ "$(grep -c '"name":"Reward_ExtraMove"' "$out/data/analytics.jsonl")" = 1 ] ||
    { echo "FAIL: the video's reward was not counted once"; exit 1; }
setting() { sqlite3 "$out/data/settings.db" "SELECT value FROM settings WHERE key = '$1'"; }
[ "$(setting CHEST_USED)" = 30 ] || { echo "FAIL: the chest was not opened"; exit 1; }
# The bought rocket was used; the chest may have given one more (one of its eleven rewards).
[ "$(setting ITEM_ROCKET)" -le 1 ] || { echo "FAIL: the bought rocket was not used"; exit 1; }
# 200 coins less a rocket (50) and five moves (50), plus what the chest gave (0 to 30); the video's
# moves cost nothing.
coins=$(setting COIN)
[ "$coins" -ge 100 ] && [ "$coins" -le 130 ] || { echo "FAIL: $coins coins left"; exit 1; }
for shot in popup_item_shop popup_start popup_no_moves popup_shop_offer popup_shop popup_no_moves_again ad_video_watched popup_win \
    popup_chest_open popup_pause ad_interstitial_back scene_stage; do
    [ -s "$shot.png" ] || { echo "FAIL: no screenshot $shot.png"; exit 1; }
done
echo "the popups walked; screenshots in $out"
