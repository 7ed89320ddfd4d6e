#!/usr/bin/env bash
# One test case's CTest entry: reports the pass or skip its shard's run left
# (devtools/gtest_batch.py) for the same program build, once; a case that
# failed there, or has no result, runs alone and that run decides. Anything
# but a case (the listing of the cases) runs as asked.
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
    esac
    echo "(failed in its shard, after other cases of the program; run alone:)"
    break
  done
fi
exec "$program" "$@"
