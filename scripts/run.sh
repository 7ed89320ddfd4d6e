#!/usr/bin/env bash
# The run command: installs what is missing, builds the client and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hoxclient
exec build/release/hoxclient "$@"
