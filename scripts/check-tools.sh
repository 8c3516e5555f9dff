#!/usr/bin/env bash
# Fails at once, naming each tool that the build or the tests call and that is not
# installed, so a missing package shows as one clear line instead of a failure deep in
# the build or in a test. Compiler launchers set in CMakePresets.json count as tools too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tools=(
  cmake ctest ninja g++ pkg-config          # the build
  git clang-format                          # the format check before it
  isql-fb fbsvcmgr gfix /usr/sbin/fbguard   # the database: creation, the test server
  pdftotext unrtf /usr/bin/python3          # the tests read exports back with these
  unshare mount                             # exports tried on a full disk of their own
  Xvfb                                      # window titles as an X server has them
  cupsd lpadmin lpstat cupsreject cupsdisable pdfinfo  # printing on a print system of the tests' own
)
# Launchers named by a preset ("CMAKE_<LANG>_COMPILER_LAUNCHER": "tool").
while IFS= read -r launcher; do
  tools+=("$launcher")
done < <(grep -o '"CMAKE_[A-Z]*_COMPILER_LAUNCHER"[[:space:]]*:[[:space:]]*"[^"]*"' \
           "$top/CMakePresets.json" | sed 's/.*:[[:space:]]*"\([^"]*\)"/\1/')
missing=()
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ -x /usr/bin/python3 ] && ! /usr/bin/python3 -c 'import xlrd' 2>/dev/null; then
  missing+=("python3 module xlrd")
fi
if [ ! -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]; then
  missing+=("the cups-pdf printer driver")
fi
if ! locale -a 2>/dev/null | grep -qi '^es_AR\.utf8$'; then
  missing+=("locale es_AR.UTF-8")
fi
if [ ${#missing[@]} -gt 0 ]; then
  printf 'Not installed, but called by the build or the tests: %s\n' "${missing[*]}" >&2
  printf 'Add the package that provides it to scripts/install-deps.sh.\n' >&2
  exit 1
fi
