#!/bin/sh
# Writes the settings file of the player the popup walk and the win-popup benchmark start from:
# no rockets, 200 coins, level 11 reached, three stars on every level from 1 to 10 but level 7
# (27 chest stars, so three more on level 7 fill the chest).  Usage: popups_walk_player.sh DATA_DIR
set -eu
mkdir -p "$1"
stars=$(python3 -c "import json; s = [3] * 10 + [0] * 1990; s[6] = 0; print(json.dumps({'scores': [500 if x else 0 for x in s], 'stars': s, 'winCount': [1 if x else 0 for x in s]}))")
sqlite3 "$1/settings.db" "PRAGMA user_version = 1;
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
INSERT OR REPLACE INTO settings VALUES ('ITEM_ROCKET', 0), ('COIN', 200), ('LEVEL', 11), ('USER_STAGE', '$stars');"
