#!/usr/bin/env bash
# The test command: installs what is missing, builds everything under
# AddressSanitizer and UndefinedBehaviorSanitizer (with the benchmarks and the
# fuzzers) and runs every test, each benchmark once and each fuzzer briefly;
# the wheel worker's tests also run under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The compiler cache hashes paths inside this clone relative to it and not
# the working folder, so a clone elsewhere on the same machine reuses what
# an earlier build of the same sources compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset asan
cmake --build --preset asan
# The lotto wheel worker's tests once more under ThreadSanitizer, in a small
# build of their own.
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
jobs=$(nproc 2>/dev/null || echo 2)
# Twice as many tests as cores: the end-to-end tests spend much of their time
# waiting on the local gateway.
ctest --preset asan -j "$((jobs * 2))" "$@"
