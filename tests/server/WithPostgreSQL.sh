#!/usr/bin/env bash
# WithPostgreSQL.sh COMMAND...: runs the command beside a PostgreSQL cluster of its own, in a scratch folder, that
# listens only on a socket there and goes when the command ends, however it ends. The command finds the cluster's
# address in CREMIO_TEST_DATABASE; the tests of the cloud's store then make a database each on it.
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || bin=$(dirname "$(command -v initdb)")
scratch=$(mktemp -d /tmp/cremio-postgresql.XXXXXX)
# The cluster runs as an unprivileged user: this one, or the system's postgres user for root, who may not run it.
as=()
if [ "$(id -u)" = 0 ]; then
    owner=postgres
    id -u "$owner" >/dev/null 2>&1 || owner=nobody
    chown "$owner" "$scratch"
    as=(runuser -u "$owner" --)
fi
chmod 700 "$scratch"

stop() {
    "${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap stop EXIT
trap 'exit 130' INT TERM

"${as[@]}" "$bin/initdb" -D "$scratch/data" -U cremio --auth=trust --no-sync -E UTF8 --locale=C >"$scratch/initdb.log" ||
    { cat "$scratch/initdb.log" >&2 && exit 1; }
# Nothing on the network; the socket's folder is open to its owner only. What the tests write needs no flushing to
# a disk that the cluster outlives by nothing.
"${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -s start \
    -o "-c listen_addresses='' -c unix_socket_directories='$scratch' -c unix_socket_permissions=0700 -c fsync=off \
        -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" ||
    { cat "$scratch/server.log" >&2 && exit 1; }

export CREMIO_TEST_DATABASE="postgresql:///postgres?host=$scratch&user=cremio"
"$@"
