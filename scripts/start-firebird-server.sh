#!/usr/bin/env bash
# Starts the Firebird server on loopback unless it already answers clients that attach as
# "localhost:", the way a user's config.dat names it. Debian's package does not start it
# inside a container. The administrator password is the one the package generated; tests
# read it from /etc/firebird/3.0/SYSDBA.password.
#
# Where it listens: Debian's firebird.conf binds to the first address "localhost" resolves
# to, which is ::1 on a standard hosts file (127.0.0.1 then gets no answer) and 127.0.0.1 on
# an IPv4-only one. The server is bound to 127.0.0.1 instead, an address every machine has
# whatever its hosts file says; the client tries each address of "localhost" in turn, so
# "localhost:" reaches it in both cases. It stays on loopback, never on every interface.
set -euo pipefail
conf=/etc/firebird/3.0/firebird.conf
account=/etc/firebird/3.0/SYSDBA.password
# Ready means a client attaching through "localhost" is answered and logged in.
answers() {
  [ -s "$account" ] || return 1
  (set -a; . "$account"; set +a; fbsvcmgr localhost:service_mgr info_server_version) >/dev/null 2>&1
}
if answers; then exit 0; fi
if [ ! -s "$account" ] || ! grep -q '^ISC_PASSWORD=..*' "$account"; then
  # No generated password yet: make one for this machine, never one of the project's.
  pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
  printf 'ISC_USER=SYSDBA\nISC_PASSWORD="%s"\n' "$pw" > "$account"
  chmod 600 "$account"
  chown firebird:firebird "$account" 2>/dev/null || true
  # Setting the password in the security database works on the embedded engine.
  printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$pw" |
    isql-fb -q -user SYSDBA employee >/dev/null 2>&1 ||
    printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$pw" |
      isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb
fi
if grep -q '^[[:space:]]*RemoteBindAddress' "$conf"; then
  sed -i 's/^[[:space:]]*RemoteBindAddress.*/RemoteBindAddress = 127.0.0.1/' "$conf"
else
  echo 'RemoteBindAddress = 127.0.0.1' >> "$conf"
fi
mkdir -p /var/run/firebird/3.0 && chown firebird:firebird /var/run/firebird/3.0 2>/dev/null || true
# The server turns a database's file name into its own character set: UTF-8, so that names
# with accents reach the file whatever locale the shell that started it had.
su -s /bin/sh firebird -c 'LC_ALL=C.UTF-8 exec /usr/sbin/fbguard -daemon -forever'
for _ in $(seq 1 50); do answers && exit 0; sleep 0.2; done
echo "Firebird server does not answer clients attaching as localhost: (port 3050)" >&2
exit 1
