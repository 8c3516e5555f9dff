#!/usr/bin/env bash
# Installs what is needed, builds, creates an empty database beside the program when
# there is none, and starts Marvesta on the embedded engine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
bin="$top/build/bin"
mkdir -p "$bin"
if [ ! -e "$bin/CONTA.FDB" ]; then
  "$top/database/create-database.sh" "$bin/CONTA.FDB"
  echo "Created $bin/CONTA.FDB"
fi
if [ ! -x "$bin/marvesta" ]; then
  echo "The database is ready at $bin/CONTA.FDB; the program is not built yet."
  exit 0
fi
exec "$bin/marvesta" "$@"
