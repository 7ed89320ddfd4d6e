#!/usr/bin/env python3
"""The table of scenarios in scenarios/README.md: one row per scenario file,
with what it plays, its test and the frames it leaves. Run alone, it prints
each scenario with its one line (what `scripts/run.sh --list` shows)."""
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


def main():
    rows = {row[0]: row[1] for row in read_table()}
    names = scenario_names()
    width = max(len(n) for n in names)
    for name in names:
        print(f"{name:<{width}}  {rows.get(name, '(not in scenarios/README.md yet)')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
