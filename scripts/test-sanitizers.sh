#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset,
# into build-asan/) and runs them, where any report ends the test that met it.
#
#   scripts/test-sanitizers.sh            every test
#   scripts/test-sanitizers.sh tst_A ...  only the tests named
#
# It installs nothing and checks no format: run it after scripts/test.sh has set the
# machine up (the packages, the locale, the Firebird server on loopback).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/start-firebird-server.sh"
cmake --preset asan >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset asan --parallel "$(nproc)" --target "$@"
  selection=(-R "^($(IFS='|'; echo "$*"))\$")
else
  cmake --build --preset asan --parallel "$(nproc)"
  selection=()
fi
# A sanitizer build runs several times slower than the ordinary one.
ctest --preset asan --parallel "$(nproc)" --timeout 1800 "${selection[@]}"
