#!/usr/bin/env bash
# with-private-firebird.sh COMMAND...: runs COMMAND beside a Firebird 3 SuperServer of its own
# (own root, security database, lock folder, log), in a network and mount namespace of its
# own, so "localhost:" and /etc/firebird/3.0/SYSDBA.password and /var/log/firebird/firebird3.0.log
# are this server's. The server is stopped by its PID at the end.
set -u
if [ "${PRIVFB_NS:-}" != 1 ]; then
  exec env PRIVFB_NS=1 unshare --net --mount bash "$0" "$@"
fi
ip link set lo up
W=$(mktemp -d "${TMPDIR:-/tmp}/privfb.XXXXXX")
root=$W/fbroot
mkdir -p "$root/lock"
lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
for f in UDF intl plugins firebird.msg lib; do ln -s "$lib/$f" "$root/$f"; done
cp /etc/firebird/3.0/plugins.conf /etc/firebird/3.0/fbintl.conf "$root/"
echo "security.db = $root/sec.fdb" > "$root/databases.conf"
printf 'RemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s/sec.fdb\nUdfAccess = None\n' "$root" > "$root/firebird.conf"
pw=$(head -c 9 /dev/urandom | od -An -tx1 | tr -d ' \n')
export FIREBIRD=$root FIREBIRD_LOCK=$root/lock
printf "create database '%s/sec.fdb';\ncreate user SYSDBA password '%s';\ncommit;\n" "$root" "$pw" \
  | ISC_USER=SYSDBA isql-fb -q -user SYSDBA || exit 2
printf 'ISC_USER=SYSDBA\nISC_PASSWORD="%s"\n' "$pw" > "$W/SYSDBA.password"
mount --bind "$W/SYSDBA.password" /etc/firebird/3.0/SYSDBA.password
touch "$W/firebird.log"
mount --bind "$W/firebird.log" /var/log/firebird/firebird3.0.log
ln -sf "$W/firebird.log" "$root/firebird.log"
/usr/sbin/firebird >"$W/server.out" 2>&1 &
srv=$!
echo "private server pid $srv, folder $W" >&2
ok=
for _ in $(seq 50); do
  sleep 0.2
  if echo "select 1 from rdb\$database;" | ISC_USER=SYSDBA ISC_PASSWORD=$pw isql-fb -q "localhost:$root/sec.fdb" >/dev/null 2>&1; then ok=1; break; fi
done
[ -n "$ok" ] || { echo "private server does not answer" >&2; kill $srv; exit 2; }
"$@"
rc=$?
kill $srv; for _ in $(seq 100); do [ -e /proc/$srv ] || break; sleep 0.2; done
[ -e /proc/$srv ] && kill -9 $srv
echo "--- private server log:" >&2; tail -c 3000 "$W/firebird.log" >&2
exit $rc
