#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it under the
# .clang-format at the root, naming each such file. `scripts/check-format.sh --fix`
# formats them instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differ=()
for f in "${files[@]}"; do
  clang-format "$f" | cmp -s - "$f" || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):\n' >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
