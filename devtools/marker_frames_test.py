#!/usr/bin/env python3
"""The marker count finds the box the client draws for a look without a
figure (24 x 56 orange, a 6 x 4 black foot mark at the foot point), once per
box, and nothing in an orange area without the foot or a foot on another
colour; PNG rows read back as written, filtered or not."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from marker_frames import BLACK, ORANGE, count_markers, read_png  # noqa: E402

GREY = (40, 40, 40)


def frame(width=120, height=100):
    return [[GREY] * width for _ in range(height)]


def fill(rows, left, top, right, bottom, colour):
    for y in range(max(top, 0), min(bottom, len(rows))):
        for x in range(max(left, 0), min(right, len(rows[0]))):
            rows[y][x] = colour


def marker(rows, foot_x, foot_y):
    """As the client draws it: the box over the foot point, then the foot."""
    fill(rows, foot_x - 12, foot_y - 56, foot_x + 12, foot_y, ORANGE)
    fill(rows, foot_x - 3, foot_y - 3, foot_x + 3, foot_y + 1, BLACK)


def as_bytes(rows):
    return [bytes(v for px in row for v in px) for row in rows]


def png(rows, filter_kind):
    """An 8-bit RGB PNG whose rows all use one filter (0 none, 1 sub)."""
    raw = b""
    for row in as_bytes(rows):
        if filter_kind == 1:
            row = bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 0xFF for i in range(len(row)))
        raw += bytes([filter_kind]) + row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


class MarkerCount(unittest.TestCase):
    def test_boxes_are_counted_once_each(self):
        cases = [("one box", [(40, 70)], 1), ("two boxes side by side", [(30, 70), (80, 90)], 2),
                 ("a box cut by the frame's left edge", [(8, 70)], 1)]
        for what, feet, expected in cases:
            rows = frame()
            for foot in feet:
                marker(rows, *foot)
            self.assertEqual(count_markers(as_bytes(rows)), expected, what)

    def test_orange_without_the_foot_or_a_foot_elsewhere_is_no_marker(self):
        rows = frame()
        fill(rows, 10, 10, 34, 66, ORANGE)  # a box, no foot
        fill(rows, 60, 60, 66, 64, BLACK)   # a foot mark on grey
        self.assertEqual(count_markers(as_bytes(rows)), 0)

    def test_rows_read_back_as_written(self):
        rows = frame(40, 70)
        marker(rows, 20, 66)
        with tempfile.TemporaryDirectory() as folder:
            for filter_kind in (0, 1):
                path = os.path.join(folder, "f%d.png" % filter_kind)
                with open(path, "wb") as f:
                    f.write(png(rows, filter_kind))
                self.assertEqual(read_png(path), as_bytes(rows), "filter %d" % filter_kind)


if __name__ == "__main__":
    unittest.main()
