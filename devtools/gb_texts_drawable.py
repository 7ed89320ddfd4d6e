#!/usr/bin/env python3
"""Checks that every character of the client's own texts can be drawn.

The renderer draws a GB text through the built-in GB to BIG5 table and the
bitmap fonts, whose glyphs sit at BIG5 positions: a character that GB2312
lacks, or that the table sends to the white square or to two blanks, shows
wrong on screen. Reads the GB("...") texts of the client's sources (tests and
test kit left out) and the table as the build generates it.

Usage: gb_texts_drawable.py <source root>
"""
import os
import re
import sys

# Characters the client's texts use on purpose as blanks.
BLANKS = {"\u3000"}  # the ideographic space: two blanks by the table's rule
# Texts of the game master's tool, which the player never sees.
SKIPPED_FOLDERS = ("testkit", os.path.join("tools", "gm"))

GB_TEXT = re.compile(r'GB\("((?:[^"\\]|\\.)*)"\)')


def client_characters(src):
    """Each non-ASCII character of the GB("...") texts with a file using it."""
    found = {}
    for folder, _, files in os.walk(src):
        if any(os.path.join(src, s) in folder for s in SKIPPED_FOLDERS):
            continue
        for name in files:
            if not name.endswith((".cpp", ".h")) or name.endswith("_test.cpp"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for text in GB_TEXT.findall(f.read()):
                    for ch in text:
                        if ord(ch) >= 0x80:
                            found.setdefault(ch, os.path.relpath(path, src))
    return found


def main():
    root = sys.argv[1]
    sys.path.insert(0, os.path.join(root, "src", "text"))
    import CVCode_tables as tables
    to_traditional, to_simplified = tables.load_variants(
        os.path.join(root, "src", "platform", "chinese_variants_table.cpp"))
    gb_to_big5 = tables.build_gb_to_big5(to_traditional, to_simplified)
    bad = []
    for ch, path in sorted(client_characters(os.path.join(root, "src")).items()):
        if ch in BLANKS:
            continue
        code = tables.encode(ch, "gb2312")
        big5 = gb_to_big5[tables.gb_slot(code)] if code else None
        if big5 in (None, tables.UNMAPPED, 0xA1BC):
            bad.append(f"{ch} (U+{ord(ch):04X}) in {path}: "
                       + ("not in GB2312" if code is None else f"BIG5 {big5:04X}"))
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
