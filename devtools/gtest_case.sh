#!/bin/sh
# One test case's CTest entry: reports the pass or skip its shard's run left
# (devtools/gtest_batch.py) for the same program build, once; a case that
# failed there, or has no result, runs alone and that run decides. Anything
# but a case (the listing of the cases) runs as asked. Plain sh, and no
# other process on the way to a pass: CTest starts one of these per case,
# thousands in all.
# Usage: gtest_case.sh RESULTS_DIR PROGRAM ARGS...
results=$1 program=$2
shift 2
name=""
for arg in "$@"; do
  case $arg in --gtest_filter=*) name=${arg#--gtest_filter=} ;; esac
done
# Parameterised names hold slashes; the shard's results encode them as %2F.
file="" rest=$name
while :; do
  case $rest in
    */*) file="$file${rest%%/*}%2F" rest=${rest#*/} ;;
    *) file="$file$rest"; break ;;
  esac
done
if [ -n "$name" ]; then
  for result in "$results"/shard*/"$file"; do
    # Emptied once reported: a second run of the entry runs the case alone.
    [ -s "$result" ] && [ "$result" -nt "$program" ] || continue
    status=""
    IFS= read -r status < "$result"
    case $status in
      PASSED) : > "$result"; echo "[       OK ] $name"; exit 0 ;;
      SKIPPED) : > "$result"; echo "[  SKIPPED ] $name"; exit 0 ;;
    esac
    sed 1d "$result"
    : > "$result"
    echo "(failed in its shard, after other cases of the program; run alone:)"
    break
  done
fi
exec "$program" "$@"
