#!/usr/bin/env python3
"""Runs one shard of a test program in one process and leaves each case's
result for its own CTest entry (devtools/gtest_case.sh reports it).

Starting a sanitizer-built program once per case costs more than most cases
do; a shard runs its cases in one process instead, and each case keeps its
own entry with its own pass, failure or skip. A case that fails in the shard,
and every case of a shard that dies before writing its results, runs again
alone under its own entry, as it would without shards, and that run decides.
The shard's entry fails when the program died before writing its results (a
case crashed, often on state an earlier case of the process left behind,
which the cases' lone runs would hide) and when all its cases passed and the
program still failed (a leak or a fault at exit).

Usage: gtest_batch.py PROGRAM RESULTS_DIR SHARD_INDEX SHARD_COUNT
"""
import json
import os
import shutil
import subprocess
import sys


def case_file(name):
    # Parameterised names hold slashes; the reporter encodes them the same way.
    return name.replace("/", "%2F")


def write_results(report, out_dir):
    """Writes each case's result; returns how many failed."""
    failed = 0
    for suite in report.get("testsuites", []):
        for case in suite.get("testsuite", []):
            if case.get("status") != "RUN":
                continue
            name = f"{suite['name']}.{case['name']}"
            failures = [f.get("failure", "") for f in case.get("failures", [])]
            if failures:
                status = "FAILED"
                failed += 1
            elif case.get("result") == "SKIPPED":
                status = "SKIPPED"
            else:
                status = "PASSED"
            with open(os.path.join(out_dir, case_file(name)), "w", encoding="utf-8") as f:
                f.write(status + "\n")
                for text in failures:
                    f.write(text.rstrip("\n") + "\n")
    return failed


def main():
    program, results, index, count = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    out_dir = os.path.join(results, f"shard{index}")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    report_path = os.path.join(results, f"shard{index}.json")
    if os.path.exists(report_path):
        os.remove(report_path)
    env = dict(os.environ, GTEST_TOTAL_SHARDS=count, GTEST_SHARD_INDEX=index)
    code = subprocess.call([program, "--gtest_brief=1", f"--gtest_output=json:{report_path}"], env=env)
    try:
        with open(report_path, encoding="utf-8") as f:
            failed = write_results(json.load(f), out_dir)
    except (OSError, ValueError) as e:
        print(f"no results from {program} ({e}): it died in shard {index}; its cases run alone",
              file=sys.stderr)
        return code or 1
    if failed:
        # Each failed case runs again alone under its own entry, which decides.
        print(f"{failed} case(s) failed in the shard; each runs again alone", file=sys.stderr)
        return 0
    # Every case passed, yet the program failed: a leak or a fault at exit.
    return code


if __name__ == "__main__":
    sys.exit(main())
