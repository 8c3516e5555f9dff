#!/usr/bin/env bash
# Starts the Firebird server on 127.0.0.1:3050 unless it already answers. Debian's
# package does not start it inside a container. The administrator password is the one
# the package generated; tests read it from /etc/firebird/3.0/SYSDBA.password.
set -euo pipefail
answers() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
if answers; then exit 0; fi
if [ ! -s /etc/firebird/3.0/SYSDBA.password ] || ! grep -q '^ISC_PASSWORD=..*' /etc/firebird/3.0/SYSDBA.password; then
  # No generated password yet: make one for this machine, never one of the project's.
  pw=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
  printf 'ISC_USER=SYSDBA\nISC_PASSWORD="%s"\n' "$pw" > /etc/firebird/3.0/SYSDBA.password
  chmod 600 /etc/firebird/3.0/SYSDBA.password
  chown firebird:firebird /etc/firebird/3.0/SYSDBA.password 2>/dev/null || true
  # Setting the password in the security database works on the embedded engine.
  printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$pw" |
    isql-fb -q -user SYSDBA employee >/dev/null 2>&1 ||
    printf "create or alter user SYSDBA password '%s';\ncommit;\n" "$pw" |
      isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb
fi
mkdir -p /var/run/firebird/3.0 && chown firebird:firebird /var/run/firebird/3.0 2>/dev/null || true
su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'
for _ in $(seq 1 50); do answers && exit 0; sleep 0.2; done
echo "Firebird server did not start on 127.0.0.1:3050" >&2
exit 1
