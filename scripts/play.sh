#!/usr/bin/env bash
# Installs what is missing, builds the game and its server, starts a local pomerel-server on its
# SQLite default and opens the game pointed at it.  The server stops when the game closes.
# Extra arguments go to the game (e.g. scripts/play.sh --size 720x1280).
#
# The server keeps its database, key and remote-configuration document in
# $XDG_DATA_HOME/pomerel/server (~/.local/share/pomerel/server); its log is server.log there.
# When it cannot start, the game still opens and plays offline.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${POMEREL_BUILD_DIR:-$root/build}"  # another tree for trying the script out

"$root/scripts/install-deps.sh"
# The same tree and settings as scripts/build.sh plain; only the two programs are built here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMEREL_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target pomerel pomerel-server

data_home="${XDG_DATA_HOME:-}"
case "$data_home" in /*) ;; *) data_home="$HOME/.local/share" ;; esac
server_dir="$data_home/pomerel/server"
port_file="$server_dir/port"
server_log="$server_dir/server.log"

server_pid=""
stop_server() {
    if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -f "$port_file"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

port=""
if mkdir -p "$server_dir" 2>/dev/null && rm -f "$port_file" && : >"$server_log" 2>/dev/null; then
    # A free loopback port each time, so a second copy or another program on 8080 is no trouble.
    "$build/server/pomerel-server" --host 127.0.0.1 --port 0 --port-file "$port_file" \
        --data-dir "$server_dir" >"$server_log" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 150); do  # up to 15 s: the first start creates the database
        if [ -s "$port_file" ]; then
            port="$(cat "$port_file")"
            break
        fi
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
else
    server_log="$server_dir (cannot be written)"
fi

game=("$build/src/app/pomerel")
if [[ "$port" =~ ^[0-9]+$ ]]; then
    echo "pomerel: local server on http://127.0.0.1:$port (data in $server_dir)"
    game+=(--server "http://127.0.0.1:$port")
else
    echo "pomerel: the local server did not start (see $server_log); the game opens offline" >&2
    stop_server
    server_pid=""
    game+=(--offline)
fi

status=0
"${game[@]}" "$@" || status=$?
exit "$status"
