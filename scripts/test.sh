#!/usr/bin/env bash
# Installs what is needed, checks that the C++ files are formatted as .clang-format says,
# builds, starts a Firebird server on loopback for the multi-user tests and runs every
# test; then runs the data layer's and the grid kit's tests again built with
# AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset), where a connection,
# statement, data set or widget used after its time fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/check-tools.sh"
"$top/scripts/check-format.sh"
"$top/scripts/build.sh"
"$top/scripts/start-firebird-server.sh"
(cd "$top/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900)
# Under the sanitizers again: the data layer, and the grid and window kit with the windows
# built on it (lists, queries, filters, selections, the entry editor), where a fault in a
# grid's life shows first. scripts/test-sanitizers.sh with no names runs every test so.
sanitized=$(cd "$top/tests/platform/db" && ls tst_*.cpp | sed 's/\.cpp$//')
sanitized+=" tst_DBGrid tst_GridKit tst_MasterDetailGrid tst_LookupCombo tst_TreeList"
sanitized+=" tst_StandardConsultaForm tst_StandardFiltrosForm tst_StandardSeleccionForm"
sanitized+=" tst_Empresas tst_Asiento"
# shellcheck disable=SC2086
"$top/scripts/test-sanitizers.sh" $sanitized
