#!/usr/bin/env python3
"""The table of scenarios in scenarios/README.md: one row per scenario file,
with what it plays, its test and the frames it leaves; and what a person
playing a scenario by hand is told. Run alone, it prints each scenario with
its one line (what `scripts/run.sh --list` shows); with --player FILE the
player's steps of that scenario, with --client-args FILE the launcher's
arguments it names, one a line (what `scripts/run.sh` passes the client).

A scenario's "player" field holds the player's steps, a few lines: what to
type in which box, what to press, what to look at. The login line comes
from its "client_args": the launcher fills the login window with that
account and password."""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, "scenarios")
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|([^|]*)\|([^|]*)\|([^|]*)\|\s*$")


def read_table(path=os.path.join(SCENARIOS, "README.md")):
    """The rows of the table: (name, what it plays, its test, frames)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line.rstrip("\n"))
            if m:
                rows.append(tuple(part.strip() for part in m.groups()))
    return rows


def scenario_names(folder=SCENARIOS):
    return sorted(n[:-len(".json")] for n in os.listdir(folder) if n.endswith(".json"))


def read_scenario(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def launcher_value(scenario, option):
    """The value the scenario's launcher arguments give an option, or None."""
    args = scenario.get("client_args", [])
    for i, arg in enumerate(args[:-1]):
        if arg == option:
            return args[i + 1]
    return None


def player_steps(scenario):
    """What the player is told before the client opens: the login the
    launcher filled in, then the scenario's own steps."""
    steps = []
    account = launcher_value(scenario, "-account")
    if account is not None:
        steps.append(f"Press a key at the opening picture. The login window holds the account {account} and "
                     f"its password {launcher_value(scenario, '-password')}: press Enter twice.")
    return steps + scenario.get("player", [])


def print_table():
    rows = {row[0]: row[1] for row in read_table()}
    names = scenario_names()
    width = max(len(n) for n in names)
    for name in names:
        print(f"{name:<{width}}  {rows.get(name, '(not in scenarios/README.md yet)')}")


def main(argv):
    if len(argv) == 2 and argv[0] == "--player":
        for number, step in enumerate(player_steps(read_scenario(argv[1])), start=1):
            print(f"  {number}. {step}")
    elif len(argv) == 2 and argv[0] == "--client-args":
        for arg in read_scenario(argv[1]).get("client_args", []):
            print(arg)
    elif not argv:
        print_table()
    else:
        print("usage: scenario_table.py [--player FILE | --client-args FILE]", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
