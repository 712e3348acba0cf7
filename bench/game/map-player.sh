#!/bin/sh
# Writes the settings file of a player who has reached level 2000 with one, two or three stars on
# every level before it, so every cell of the map shows its number, its stars and its goal.
#   bench/game/map-player.sh DATA_DIR
set -eu
mkdir -p "$1"
stars=$(python3 -c "import json; s = [1 + i % 3 for i in range(1999)] + [0]; print(json.dumps({'scores': [500 if x else 0 for x in s], 'stars': s, 'winCount': [1 if x else 0 for x in s]}))")
sqlite3 "$1/settings.db" "PRAGMA user_version = 1;
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
INSERT OR REPLACE INTO settings VALUES ('COIN', 200), ('LEVEL', 2000), ('USER_STAGE', '$stars');"
