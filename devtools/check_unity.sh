#!/usr/bin/env bash
# Merges each folder's files of src/ into one unit and compiles it (syntax
# only, clang): a name private to one file that another file of the folder
# also defines fails here, whatever unity batches the build happens to make.
# Then check_private_names.py: no file-private function is named like a free
# function of a header of src/ that a batch could set beside it (overload
# resolution would pick one of the two silently).
# Usage: devtools/check_unity.sh [src|tests] [FOLDER ...]   (from the clone)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-src}
shift || true
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$root/src"
folders=${*:-$(ls -d */ | tr -d / | grep -v '^platform$')}
failed=0
for d in $folders; do
  if [ "$mode" = tests ]; then
    files=$(find "$d" -name '*_test.cpp' | sort)
  else
    files=$(find "$d" -name '*.cpp' ! -name '*_test.cpp' | sort)
  fi
  [ -n "$files" ] || continue
  for f in $files; do echo "#include \"$f\""; done > "$out/$d.cpp"
  if ! clang++ -std=c++20 -fsyntax-only -Wall -Wextra -I "$root/src" "$out/$d.cpp" > "$out/$d.log" 2>&1; then
    echo "== $d"; grep -E "error|warning" "$out/$d.log" | head -20; failed=1
  elif [ -s "$out/$d.log" ]; then
    echo "== $d"; grep -E "warning" "$out/$d.log" | head -20; failed=1
  fi
done
python3 "$root/devtools/check_private_names.py" "$mode" ${*:-} || failed=1
[ $failed -eq 0 ] && echo "every folder merges into one unit cleanly, no private function named like a shared one"
exit $failed
