#!/usr/bin/env python3
"""Checks the floors of src/ and the platform seam by reading the includes.

- A file of a floor includes no header of a higher floor: platform is the
  bottom; engine and text stand on it; then net; then ui; then shell and the
  game folders, which may use each other.
- Only src/platform/ includes the headers of the libraries it wraps (SDL2,
  libjpeg, GTK, iconv, zlib) and of the socket API. The test kit may start
  processes (unistd.h), never open sockets; a benchmark may measure against
  zlib.

Usage: check_layers.py SOURCE_ROOT; prints every breach and exits 1 when
there is one.
"""
import os
import re
import sys

FLOORS = {"platform": 0, "engine": 1, "text": 1, "net": 2, "ui": 3}
TOP = 4  # shell and every game folder
GAME = {"shell", "scene", "world", "role", "frame", "items", "skills", "battle", "chat",
        "social", "trade", "travel", "housing", "pets", "events", "contests", "games", "tools"}

PLATFORM_ONLY = re.compile(
    r"^(SDL2?/|SDL[_.]|jpeglib\.h|jerror\.h|jconfig\.h|turbojpeg\.h|gtk/|gdk/|glib|gio/|"
    r"iconv\.h|zlib\.h|sys/socket\.h|sys/un\.h|sys/select\.h|netinet/|arpa/|netdb\.h|"
    r"poll\.h|sys/poll\.h|unistd\.h)")
# The test kit starts the local test gateway as a child process.
TESTKIT_ALLOWED = {"unistd.h"}
BENCH_ALLOWED = {"zlib.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c", ".def", ".inc")


def floor_of(folder):
    if folder in FLOORS:
        return FLOORS[folder]
    if folder in GAME:
        return TOP
    return None


def included_folder(path, quoted_name, src):
    """The src/ folder a quoted include names, or None outside src/."""
    here = os.path.normpath(os.path.join(os.path.dirname(path), quoted_name))
    target = here if os.path.exists(here) else os.path.normpath(os.path.join(src, quoted_name))
    rel = os.path.relpath(target, src)
    if rel.startswith(".."):
        return None
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


def check(root):
    src = os.path.join(root, "src")
    breaches = []
    scanned = [src] + [os.path.join(root, d) for d in ("bench", "fuzz")]
    for top in scanned:
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                parts = os.path.relpath(path, src).split(os.sep)
                folder = parts[0] if top == src and len(parts) > 1 else None
                own_floor = floor_of(folder) if folder else None
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, header = m.groups()
                        where = f"{rel}:{number}: {line.strip()}"
                        if folder != "platform" and PLATFORM_ONLY.match(header):
                            allowed = (TESTKIT_ALLOWED if folder == "testkit" else
                                       BENCH_ALLOWED if top.endswith("bench") else set())
                            if header not in allowed:
                                breaches.append(f"{where}: only src/platform/ may include <{header}>")
                        if kind == '"' and own_floor is not None:
                            other = included_folder(path, header, src)
                            other_floor = floor_of(other) if other else None
                            if other_floor is not None and other_floor > own_floor:
                                breaches.append(f"{where}: src/{folder}/ stands below src/{other}/")
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    breaches = check(os.path.abspath(root))
    for b in breaches:
        print(b)
    if breaches:
        print(f"{len(breaches)} include(s) break the floors or the platform seam")
        return 1
    print("floors and platform seam: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
