#!/usr/bin/env bash
# The run command: installs what is missing, builds the client, starts the
# local test gateway on the loopback address and the client against it.
set -euo pipefail
cd "$(dirname "$0")/.."
# "--list" prints the gateway's scenarios with what each plays, and stops.
if [ "${1:-}" = "--list" ]; then
  exec python3 devtools/gateway/scenario_table.py
fi
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hoxclient sample_data

# The client reads its data from "share" beside its program folder when the
# program folder's path holds "rorov" (and looks for the expansion archives
# there), and its program folder is the folder of the running program file.
# So the run folder gets a program folder "rorov" holding a hard link to (or,
# across file systems, a copy of) the built client, and "share" pointing at
# the sample data. Other.dat, GameSetting.ini and the logs are written in
# build/release/run/rorov.
run=build/release/run
mkdir -p "$run/rorov"
ln -sfn ../sampledata "$run/share"
ln -sfn ../share/backpic.jpg "$run/rorov/backpic.jpg"
ln -f build/release/hoxclient "$run/rorov/hoxclient" 2>/dev/null ||
  cp -f build/release/hoxclient "$run/rorov/hoxclient"

# The gateway plays a scenario of devtools/gateway/scenarios ("--scenario
# NAME" as the first arguments; by default sample_town, the sample town that
# stays open), logs what the client sends to build/release/gateway.log and
# says on this terminal when the scenario has ended; the world it leaves
# stays until the client leaves, an hour at most. The scenario names the
# launcher's account and password; further arguments go to the client.
scenario=sample_town
if [ "${1:-}" = "--scenario" ]; then
  scenario=${2:?"--scenario needs a name"}
  shift 2
fi
scenario_file=devtools/gateway/scenarios/$scenario.json
[ -f "$scenario_file" ] || { echo "error: no scenario $scenario_file" >&2; exit 1; }
mapfile -t client_args < <(python3 devtools/gateway/scenario_table.py --client-args "$scenario_file")
port_file=$(mktemp)
rm -f "$port_file"
python3 devtools/gateway/gateway.py --scenario "$scenario_file" --by-hand \
  --port-file "$port_file" >build/release/gateway.log &
gateway=$!
trap 'kill "$gateway" 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 500); do
  [ -s "$port_file" ] && break
  sleep 0.01
done
[ -s "$port_file" ] || { echo "error: the test gateway did not start" >&2; exit 1; }

echo
echo "Scenario $scenario: in the client's window,"
python3 devtools/gateway/scenario_table.py --player "$scenario_file"
echo "(what the client sends is logged in build/release/gateway.log)"
echo
port=$(cat "$port_file")
(cd "$run/rorov" && ./hoxclient -gwsip 127.0.0.1 -gwsport "$port" "${client_args[@]}" "$@")
