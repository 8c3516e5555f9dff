#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it under the
# .clang-format at the root, naming each such file. `scripts/check-format.sh --fix`
# formats them instead. Needs only git and clang-format: no build folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "No tracked C++ file found under $top" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One clang-format for all files: started once per file it takes minutes.
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  exit 0
fi
mapfile -t differ < <(printf '%s\n' "$report" |
                        sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' |
                        sort -u)
if [ ${#differ[@]} -eq 0 ]; then
  # clang-format failed for another reason: show what it said.
  printf '%s\n' "$report" >&2
  exit 1
fi
printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):\n' >&2
printf '  %s\n' "${differ[@]}" >&2
exit 1
