#!/usr/bin/env python3
"""Tests of sample_frames.py: the test pattern is found where the tests'
fixtures draw it and nowhere in a flat or drawn picture, and a text's
contrast is told from its background."""
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sample_frames  # noqa: E402
from marker_frames import read_png  # noqa: E402


def test_pattern(width, height):
    """TestPicturePixels of testkit/picture_writer.cpp, three channels."""
    noise, rows = 12345, []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            noise = (noise * 1103515245 + 12345) & 0xFFFFFFFF
            texture = ((noise >> 16) & 31) - 16
            for c in range(3):
                v = x * 255 // (width - 1) if c == 0 else y * 255 // (height - 1) if c == 1 else ((x // 16 + y // 16) % 2) * 160 + 40
                row.append(max(0, min(255, v + texture)))
        rows.append(bytes(row))
    return rows


def frame(width, height, fill):
    return [bytes(fill) * width for _ in range(height)]


def write_png(path, rows):
    width = len(rows[0]) // 3
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class PatternTest(unittest.TestCase):
    def test_the_pattern_is_found_inside_a_black_frame(self):
        rows = frame(800, 600, (0, 0, 0))
        pattern = test_pattern(640, 480)
        rows[4:484] = [bytes(6 * 37) + p[:3 * 640 - 6 * 37] + bytes(3 * 160 + 6 * 37) for p in pattern]
        rows = [r[:2400] for r in rows]
        self.assertTrue(sample_frames.shows_pattern(rows))

    def test_flat_and_striped_pictures_show_no_pattern(self):
        self.assertFalse(sample_frames.shows_pattern(frame(800, 600, (40, 90, 200))))
        stripes = [bytes(b for x in range(800) for b in ((200, 200, 200) if (x // 16) % 2 else (40, 40, 40)))
                   for _ in range(600)]
        self.assertFalse(sample_frames.shows_pattern(stripes))


class ContrastTest(unittest.TestCase):
    def text_on(self, background, colour):
        rows = [bytearray(bytes(background) * 100) for _ in range(40)]
        ink = sample_frames.widen(colour)
        for y in range(10, 30):
            for x in range(20, 80, 4):
                rows[y][x * 3:x * 3 + 3] = bytes(ink)
        return [bytes(r) for r in rows]

    def test_light_text_on_dark_passes_and_on_paper_fails(self):
        dark = sample_frames.text_contrast(self.text_on((40, 28, 24), 0xFFE0), 0xFFE0, (0, 0, 100, 40))
        paper = sample_frames.text_contrast(self.text_on((232, 216, 176), 0xFFE0), 0xFFE0, (0, 0, 100, 40))
        self.assertGreater(dark, 3)
        self.assertLess(paper, 3)

    def test_no_text_of_the_colour_is_none(self):
        self.assertIsNone(sample_frames.text_contrast(frame(100, 40, (10, 10, 10)), 0xFFE0, (0, 0, 100, 40)))


class FolderTest(unittest.TestCase):
    def test_a_frame_with_the_pattern_fails_the_build_folder(self):
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "sample_frames"))
            write_png(os.path.join(build, "sample_frames", "drawn.png"), frame(320, 240, (60, 120, 60)))
            self.assertEqual(read_png(os.path.join(build, "sample_frames", "drawn.png"))[0][:3], bytes((60, 120, 60)))
            write_png(os.path.join(build, "sample_frames", "fixture.png"), test_pattern(320, 240))
            self.assertEqual(sample_frames.main([build]), 1)


if __name__ == "__main__":
    unittest.main()
