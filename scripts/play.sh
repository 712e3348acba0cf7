#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on its built-in defaults.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" plain
if [ -x "$root/build/src/app/pomerel" ]; then
    exec "$root/build/src/app/pomerel" "$@"
fi
# Until the game window exists, the simulator shows a shipped level.
exec "$root/build/tools/sim/pomerel-sim" level-info "$root/resources/Levels/level_1.txt"
