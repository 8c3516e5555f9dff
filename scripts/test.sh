#!/usr/bin/env bash
# Installs what is needed, checks that the C++ files are formatted as .clang-format says,
# builds, starts a Firebird server on loopback for the multi-user tests and runs every
# test; then runs the data layer's tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset), where a connection, statement or data
# set used after its time fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/check-tools.sh"
"$top/scripts/check-format.sh"
"$top/scripts/build.sh"
"$top/scripts/start-firebird-server.sh"
(cd "$top/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)
db_tests=$(cd "$top/tests/platform/db" && ls tst_*.cpp | sed 's/\.cpp$//')
cd "$top"
cmake --preset asan >/dev/null
# shellcheck disable=SC2086
cmake --build --preset asan --parallel "$(nproc)" --target $db_tests
ctest --preset asan --parallel "$(nproc)" --timeout 900 -R "^($(echo $db_tests | tr ' ' '|'))\$"
