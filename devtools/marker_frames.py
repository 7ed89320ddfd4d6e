#!/usr/bin/env python3
"""Counts the characters drawn as marker boxes in the saved frames.

A character whose look has no figure in the data is drawn as an orange box
(24 x 56, colour 565 0xFB20) with a black 6 x 4 foot mark at its foot point
(src/world/wb_man_draw.cpp). The frames the scenario tests leave in a build
folder are 8-bit RGB PNGs; this finds the foot marks inside an orange box in
each and prints the frames that hold any.

    python3 devtools/marker_frames.py [build folder or PNG files...]

Exit status 1 when any frame holds a marker, or when there is no frame to
read (nothing checked is no pass); the CTest entry marker_frames runs it over
the build folder after the tests that write frames.
"""
import glob
import os
import struct
import sys
import zlib

# The marker colours as the frame writer widens 5-6-5 into 8-bit channels
# (the top bits repeated).
ORANGE = (0xFF, 0x65, 0x00)
BLACK = (0, 0, 0)


def read_png(path):
    """The rows of an 8-bit RGB or RGBA PNG, each as bytes of RGB triples."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at, idat, width, height, kind = 8, [], 0, 0, 0
    while at + 8 <= len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        tag, chunk = data[at + 4:at + 8], data[at + 8:at + 8 + size]
        at += 12 + size
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or kind not in (2, 6) or chunk[12] != 0:
                raise ValueError(path + ": not an 8-bit RGB(A) PNG without interlace")
        elif tag == b"IDAT":
            idat.append(chunk)
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * step
    if len(raw) < height * (stride + 1):
        raise ValueError(path + ": picture data ends early")
    rows, previous = [], bytes(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind_of_filter, row = line[0], line[1:]
        if kind_of_filter:  # the frame writer filters nothing; others may
            row = bytearray(row)
            for i in range(stride):
                a = row[i - step] if i >= step else 0
                b = previous[i]
                c = previous[i - step] if i >= step else 0
                if kind_of_filter == 1:
                    row[i] = (row[i] + a) & 0xFF
                elif kind_of_filter == 2:
                    row[i] = (row[i] + b) & 0xFF
                elif kind_of_filter == 3:
                    row[i] = (row[i] + (a + b) // 2) & 0xFF
                elif kind_of_filter == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            row = bytes(row)
        previous = row
        if step == 4:
            row = b"".join(row[x * 4:x * 4 + 3] for x in range(width))
        rows.append(row)
    return rows


# A row of the foot mark: orange, six black pixels, orange.
FOOT_ROW = bytes(ORANGE) + bytes(BLACK) * 6 + bytes(ORANGE)


def count_markers(rows):
    """Foot marks (6 black pixels wide, at least 3 rows, orange above and on
    both sides) in a frame of RGB rows."""
    found = 0
    for y in range(1, len(rows) - 2):
        row = rows[y]
        at = row.find(FOOT_ROW)
        while at >= 0:
            if at % 3 == 0:
                x = at // 3 + 1  # the foot's left column
                above = rows[y - 1][x * 3:x * 3 + 6]
                if above == bytes(ORANGE) * 2 and all(
                        rows[y + dy][at:at + len(FOOT_ROW)] == FOOT_ROW for dy in (1, 2)):
                    found += 1
            at = row.find(FOOT_ROW, at + 1)
    return found


def main(argv):
    paths = []
    for arg in argv or ["."]:
        paths += sorted(glob.glob(os.path.join(arg, "*.png"))) if os.path.isdir(arg) else [arg]
    total = 0
    for path in paths:
        try:
            n = count_markers(read_png(path))
        except (ValueError, zlib.error) as e:
            print("skipped:", e)
            continue
        if n:
            print(f"{os.path.basename(path)}: {n}")
        total += n
    print(f"{total} characters drawn as markers in {len(paths)} frames")
    return 1 if total or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
