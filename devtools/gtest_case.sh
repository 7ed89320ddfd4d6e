#!/usr/bin/env bash
# One test case's CTest entry: reports the result its shard's run left
# (devtools/gtest_batch.py) for the same program build, once, or else runs the
# case alone. Anything but a case (the listing of the cases) runs as asked.
# Usage: gtest_case.sh RESULTS_DIR PROGRAM ARGS...
results=$1 program=$2
shift 2
name=""
for arg in "$@"; do
  case $arg in --gtest_filter=*) name=${arg#--gtest_filter=} ;; esac
done
if [ -n "$name" ]; then
  for result in "$results"/shard*/"${name//\//%2F}"; do
    [ -f "$result" ] && [ "$result" -nt "$program" ] || continue
    mapfile -t lines < "$result"
    rm -f "$result"
    [ ${#lines[@]} -gt 1 ] && printf '%s\n' "${lines[@]:1}"
    case ${lines[0]} in
      PASSED) echo "[       OK ] $name"; exit 0 ;;
      SKIPPED) echo "[  SKIPPED ] $name"; exit 0 ;;
      *) echo "[  FAILED  ] $name"; exit 1 ;;
    esac
  done
fi
exec "$program" "$@"
