#!/usr/bin/env bash
# Installs what is needed, builds, starts a Firebird server on loopback for the
# multi-user tests and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
"$top/scripts/start-firebird-server.sh"
cd "$top/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
