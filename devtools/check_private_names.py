#!/usr/bin/env python3
"""Lists the file-private functions of src/ (static, or in an anonymous
namespace) named like a free function that a header of src/ declares.

The test build compiles a folder's files in unity batches: a private
function of one file shares the unit with the headers and the file-scope
`using namespace` directives of the files before it, so a call meant for
the shared function can silently pick the private one, or the other way
round, where a file compiled alone could not. A hit counts where C++ lookup
could meet both: the shared function's namespace encloses the private one's,
or a file of the private one's folder opens it with a file-scope using
directive; and the private one's folder may include the header (the floors
and the folder pairs of check_layers.py; a test reaches every header through
the test kit). The client's own files never include the test kit. Argument-dependent lookup is not looked at.

Usage: check_private_names.py [src|tests] [FOLDER ...]   (needs
universal-ctags); prints every hit and exits 1 when there is one.
"""
import collections
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

USING = re.compile(r"^using namespace ([A-Za-z_][\w:]*)\s*;", re.M)


def is_test(path):
    return path.endswith("_test.cpp")


def top(path):
    return path.split("/")[1]


def reach(folder, tests):
    """The floor folders whose headers a file of the given floor folder may
    read: every one for a test, which includes the test kit."""
    every = set(check_layers.FLOORS) | check_layers.GAME
    if folder == "testkit" or tests:
        return every | {"testkit"}
    own = check_layers.floor_of(folder)
    seen = {f for f in every if check_layers.floor_of(f) < own} | {folder}
    if own == check_layers.CORE_FLOOR:
        todo = [folder]
        while todo:
            a = todo.pop()
            for (x, b) in check_layers.ALLOWED_PAIRS:
                if x == a and b not in seen:
                    seen.add(b)
                    todo.append(b)
    return seen


def scan(root, tests, folders=None):
    try:
        tags = subprocess.run(["ctags", "-R", "--languages=C++", "--map-C++=+.h", "--kinds-C++=fp",
                               "--fields=+KnsSZe", "--output-format=json", "-f", "-", "src"],
                              cwd=root, capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"check_private_names.py needs universal-ctags (apt-get install universal-ctags): {e}")
    usings = collections.defaultdict(set)
    for d, _, files in os.walk(os.path.join(root, "src")):
        for f in files:
            p = os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")
            if f.endswith(".cpp") and is_test(p) == tests:
                with open(os.path.join(root, p), encoding="utf-8", errors="replace") as text:
                    for m in USING.finditer(text.read()):
                        usings[top(p)].add(tuple(m.group(1).split("::")))
    shared = collections.defaultdict(list)
    private = []
    for line in tags.splitlines():
        t = json.loads(line)
        if t.get("_type") != "tag" or t["name"].startswith("operator"):
            continue
        if t.get("scopeKind") not in (None, "namespace"):
            continue  # members of classes
        scope = t.get("scope", "")
        ns = tuple(p for p in scope.split("::") if p and not p.startswith("__anon"))
        path = t["path"]
        if path.endswith(".h") and "__anon" not in scope:
            shared[t["name"]].append((ns, path))
        elif (path.endswith(".cpp") and t["kind"] == "function" and is_test(path) == tests
              and (t.get("file") or "__anon" in scope)
              and (not folders or top(path) in folders)):
            private.append((t["name"], ns, path, t["line"]))
    hits = []
    for name, ns, path, line in sorted(private, key=lambda p: (p[2], p[3])):
        own = check_layers.folder_of(path[len("src/"):])
        may = reach(own, tests) if own else set()
        for sns, spath in shared.get(name, []):
            where = check_layers.folder_of(spath[len("src/"):])
            if where == "testkit" and not tests and own != "testkit":
                continue
            if where != "testkit" and where not in may:
                continue
            if ns[:len(sns)] == sns or sns in usings[top(path)]:
                hits.append(f"{path}:{line}: {name} is private here and shared in {spath}")
                break
    return hits


def main():
    args = sys.argv[1:]
    tests = bool(args) and args[0] == "tests"
    if args and args[0] in ("src", "tests"):
        args = args[1:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    hits = scan(root, tests, set(args))
    for h in hits:
        print(h)
    if hits:
        print(f"{len(hits)} private function(s) named like a shared one: give each a name of its own")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
