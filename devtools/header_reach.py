#!/usr/bin/env python3
"""How many compile units each header reaches through the includes.

A change to a header rebuilds every unit that includes it, directly or
through other headers; this counts those units from the quoted includes of
src/, bench/, fuzz/ and devtools/ (a file's own folder first, then src/).

Usage: header_reach.py SOURCE_ROOT [HEADER ...]   (headers relative to src/)
Without headers it lists the 25 headers of widest reach.
"""
import os
import re
import sys
from functools import lru_cache

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def collect(root):
    src = os.path.join(root, "src")
    files = []
    for top in ("src", "bench", "fuzz", "devtools"):
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            files += [os.path.join(dirpath, n) for n in names if n.endswith((".cpp", ".h", ".def", ".inc"))]
    return src, files


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    src, files = collect(root)
    includes = {}
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            names = INCLUDE.findall(f.read())
        targets = []
        for name in names:
            for base in (os.path.dirname(path), src):
                cand = os.path.normpath(os.path.join(base, name))
                if os.path.exists(cand):
                    targets.append(cand)
                    break
        includes[path] = targets

    @lru_cache(maxsize=None)
    def closure(path):
        seen = set()
        stack = list(includes.get(path, []))
        while stack:
            h = stack.pop()
            if h in seen:
                continue
            seen.add(h)
            stack.extend(includes.get(h, []))
        return frozenset(seen)

    units = [p for p in files if p.endswith(".cpp")]
    reach = {}
    for unit in units:
        for h in closure(unit):
            reach[h] = reach.get(h, 0) + 1
    wanted = [os.path.normpath(os.path.join(src, h)) for h in sys.argv[2:]]
    if not wanted:
        wanted = sorted(reach, key=lambda h: -reach[h])[:25]
    print(f"{len(units)} compile units")
    for h in wanted:
        print(f"{reach.get(h, 0):5d}  {os.path.relpath(h, src)}")


if __name__ == "__main__":
    main()
