#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for tests and benchmarks, on a unix socket inside its own folder.
#   pg-cluster.sh start DIR [--durable]   prints the connection URL (also written to DIR/url)
#   pg-cluster.sh stop DIR                stops the cluster and removes DIR
# When no cluster can be started, "start" prints one line beginning with "SKIP:" (also written to
# DIR/skip) and exits 0, so callers can skip with that reason.  As root, the cluster runs as the
# "postgres" user.  Without --durable, fsync is off (quick tests; nothing here must survive).
set -uo pipefail

command="${1:-}"
dir="${2:-}"
durable="${3:-}"
if [ -z "$command" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop DIR [--durable]" >&2
    exit 2
fi

bindir=""
if command -v pg_config >/dev/null 2>&1 && [ -x "$(pg_config --bindir)/initdb" ]; then
    bindir="$(pg_config --bindir)"
fi
if [ -z "$bindir" ]; then
    for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        if [ -x "$candidate/initdb" ]; then bindir="$candidate"; break; fi
    done
fi

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

skip() {
    mkdir -p "$dir"
    echo "SKIP: $1" | tee "$dir/skip"
    exit 0
}

case "$command" in
start)
    rm -rf "$dir"
    mkdir -p "$dir"
    [ -n "$bindir" ] || skip "PostgreSQL's initdb is not installed (apt-get install postgresql)"
    if [ "$(id -u)" = 0 ]; then
        id postgres >/dev/null 2>&1 || skip "running as root and there is no 'postgres' user to run the cluster"
        command -v runuser >/dev/null 2>&1 || skip "running as root without runuser"
        chown postgres "$dir"
        runuser -u postgres -- test -w "$dir" || skip "the 'postgres' user cannot reach $dir (a parent folder is private)"
    fi
    if ! as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
        skip "initdb failed (see $dir/initdb.log)"
    fi
    # A unix socket path must stay short (about 100 bytes); deep build folders get one under /tmp.
    socketdir="$dir"
    if [ "${#dir}" -gt 80 ]; then
        socketdir="$(mktemp -d /tmp/pomerel-pg.XXXXXX)"
        [ "$(id -u)" = 0 ] && chown postgres "$socketdir"
        echo "$socketdir" >"$dir/socketdir"
    fi
    options="-c listen_addresses='' -k $socketdir -c max_connections=300 -c shared_buffers=64MB"
    [ "$durable" = "--durable" ] || options="$options -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    if ! as_owner "$bindir/pg_ctl" -D "$dir/data" -o "$options" -l "$dir/server.log" -w -t 30 start >/dev/null 2>&1; then
        skip "the PostgreSQL server did not start (see $dir/server.log)"
    fi
    url="postgresql://postgres@/postgres?host=$socketdir"
    echo "$url" >"$dir/url"
    echo "$url"
    ;;
stop)
    if [ -d "$dir/data" ] && [ -n "$bindir" ]; then
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    if [ -f "$dir/socketdir" ]; then
        case "$(cat "$dir/socketdir")" in /tmp/pomerel-pg.*) rm -rf "$(cat "$dir/socketdir")" ;; esac
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR [--durable]" >&2
    exit 2
    ;;
esac
