#!/usr/bin/env bash
# One command for the server's load figures: starts pomerel-server on SQLite and on a throw-away
# PostgreSQL cluster, and the bare HTTP layer (bare-http-server); logs in 64 accounts on each server; runs
# wrk on "/user/SyncUser" at 64 connections for each; prints requests/s and the 99th percentile.
# Beside them it runs the bare durable commit (sqlite-commit-loop: WAL, synchronous=FULL, one-row
# updates committed one by one, on the same disk) and prints each engine's rate as a ratio to it.
# Everything listens on 127.0.0.1 only and stops when the script ends.
#   bench/server/load.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-10}"
server="$build/server/pomerel-server"
bare="$build/bench/server/bare-http-server"
commit_loop="$build/bench/server/sqlite-commit-loop"
for tool in wrk curl base64 python3; do
    command -v "$tool" >/dev/null || { echo "load.sh needs $tool" >&2; exit 1; }
done
[ -x "$server" ] && [ -x "$bare" ] && [ -x "$commit_loop" ] ||
    { echo "build pomerel-server, bare-http-server and sqlite-commit-loop in $build first" >&2; exit 1; }

work="$(mktemp -d /tmp/pomerel-load.XXXXXX)"
chmod 755 "$work"  # the cluster's own user must reach its folder inside
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    bash "$root/tests/server/pg-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_port() {  # file
    for _ in $(seq 1 500); do [ -s "$1" ] && { cat "$1"; return; }; sleep 0.02; done
    echo "a server did not start" >&2; exit 1
}

start_server() {  # name db; the port lands in $port (not a subshell, so the pid is remembered)
    mkdir -p "$work/$1"
    "$server" --port 0 --port-file "$work/$1/port" --db "$2" --data-dir "$work/$1" >"$work/$1/log" 2>&1 &
    pids+=($!)
    port="$(wait_port "$work/$1/port")"
}

login_accounts() {  # port name -> lua accounts file
    local port="$1" file="$work/$2/accounts.lua"
    echo "return {" >"$file"
    for i in $(seq 1 64); do
        local token params answer
        token="$(curl -sf -d "name=load-$2-$i" "http://127.0.0.1:$port/idp/login" |
            python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])')"
        params="$(printf '{"accessToken":"%s","requestID":"login-%d","coin":1000000}' "$token" "$i" | base64 -w0)"
        answer="$(curl -sf --data-urlencode "params=$params" "http://127.0.0.1:$port/user/Login")"
        python3 -c 'import json,sys; a=json.loads(sys.argv[1]); print("  {session=\"%s\", user=%d}," % (a["sessionToken"], a["user_packet"]["userID"]))' "$answer" >>"$file"
    done
    echo "}" >>"$file"
    echo "$file"
}

declare -A rates
run_wrk() {  # label port accounts
    local out
    out="$(POMEREL_ACCOUNTS="$3" wrk -t4 -c64 -d"${seconds}s" --latency -s "$root/bench/server/sync.lua" "http://127.0.0.1:$2")"
    echo "$out" >"$work/wrk-$1.txt"
    local rps p99 errors
    rps="$(echo "$out" | awk '/Requests\/sec/ {print $2}')"
    p99="$(echo "$out" | awk '$1 == "99%" {print $2}')"
    errors="$(echo "$out" | awk '/Non-2xx|Socket errors/ {print}' | tr '\n' ' ')"
    rates["$1"]="$rps"
    printf '%-28s %12s req/s   p99 %10s   %s\n' "$1" "$rps" "$p99" "$errors"
}

echo "pomerel-server load on loopback: wrk -t4 -c64 -d${seconds}s, POST /user/SyncUser, 64 accounts, $(nproc) cores"
start_server sqlite "sqlite:$work/sqlite/pomerel.db"
sqlite_port="$port"
sqlite_accounts="$(login_accounts "$sqlite_port" sqlite)"

pg_url="$(bash "$root/tests/server/pg-cluster.sh" start "$work/pg" --durable | tail -n 1)"
pg_port=""
if [[ "$pg_url" == postgresql://* ]]; then
    start_server postgresql "$pg_url"
    pg_port="$port"
    pg_accounts="$(login_accounts "$pg_port" postgresql)"
fi

mkdir -p "$work/bare"
"$bare" "$work/bare/port" >"$work/bare/log" 2>&1 &
pids+=($!)
bare_port="$(wait_port "$work/bare/port")"
echo "return { {session=\"none\", user=1} }" >"$work/bare/accounts.lua"

run_wrk "pomerel-server (SQLite)" "$sqlite_port" "$sqlite_accounts"
if [ -n "$pg_port" ]; then
    run_wrk "pomerel-server (PostgreSQL)" "$pg_port" "$pg_accounts"
else
    echo "pomerel-server (PostgreSQL)  $pg_url"
fi
run_wrk "bare HTTP layer" "$bare_port" "$work/bare/accounts.lua"

commits="$("$commit_loop" "$work/commit-loop.db" "$seconds" | awk '{print $2}')"
printf '%-28s %12s commits/s\n' "bare SQLite commit loop" "$commits"
for label in "pomerel-server (SQLite)" "pomerel-server (PostgreSQL)"; do
    [ -n "${rates[$label]:-}" ] || continue
    printf 'SyncUser ratio %-28s %sx the bare commit loop\n' "$label" \
        "$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "${rates[$label]}" "$commits")"
done

# 1,000 sequential syncs on one kept-alive connection, both engines.
if [ -x "$build/bench/server/server_sequential_bench" ]; then
    [ -n "$pg_port" ] || pg_url=""
    POMEREL_BENCH_PG_URL="$pg_url" "$build/bench/server/server_sequential_bench" 2>/dev/null | grep -E 'BM_|Benchmark' || true
fi
