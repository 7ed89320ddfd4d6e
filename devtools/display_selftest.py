#!/usr/bin/env python3
"""Checks the SDL2 presentation path under Xvfb.

Starts `hoxclient --selftest-display` on a virtual 800 x 600 screen whose frame
buffer Xvfb keeps in a file, waits until the client says the frame is up,
reads the screen and compares it, pixel by pixel, with the memory surface the
client wrote as a BMP. Channels are compared at the display's own depth (the
top 5 or 6 bits of each 8-bit screen channel), so the expansion the renderer
chooses for the low bits does not matter.

Usage: display_selftest.py HOXCLIENT [--rgb555]
Exit 0 when equal, 1 when not, 77 (skipped) when Xvfb is not installed.
"""
import array
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import xvfb_display

SKIP = 77
GUARD = 300  # seconds: only against a hang


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    assert bits == 24, "reference must be a 24-bit BMP"
    row = (width * 3 + 3) & ~3
    pixels = []
    for y in range(height):
        base = offset + (height - 1 - y) * row
        line = data[base:base + width * 3]
        pixels.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x]) for x in range(width)])
    return width, height, pixels


class XwdScreen:
    """The screen of an Xvfb frame-buffer file (XWD, 32 bits a pixel).
    Pixels are decoded only where asked: a test that looks at a few points
    of the screen while the client runs costs the machine little."""

    def __init__(self, path):
        data = open(path, "rb").read()
        fields = struct.unpack_from(">25I", data, 0)
        header_size, version = fields[0], fields[1]
        self.width, self.height = fields[4], fields[5]
        byte_order, bits_per_pixel, self.bytes_per_line = fields[7], fields[11], fields[12]
        assert version == 7 and bits_per_pixel == 32, "expected a 32-bit XWD screen"
        self.data = data
        self.base = header_size + fields[19] * 12
        self.swap = (byte_order == 0) != (sys.byteorder == "little")
        self.fmt = "<I" if byte_order == 0 else ">I"
        self.channels = [((mask & -mask).bit_length() - 1, mask) for mask in fields[14:17]]
        end = self.base + self.height * self.bytes_per_line
        assert len(data) >= end, "the screen file is cut short"

    def _rgb(self, value):
        return tuple((value & mask) >> shift for shift, mask in self.channels)

    def pixel(self, x, y):
        value, = struct.unpack_from(self.fmt, self.data, self.base + y * self.bytes_per_line + 4 * x)
        return self._rgb(value)

    def rows(self, left=0, top=0, width=None, height=None):
        """The rectangle (the whole screen by default) as rows of RGB."""
        width = self.width - left if width is None else width
        height = self.height - top if height is None else height
        (rs, rm), (gs, gm), (bs, bm) = self.channels
        out = []
        for y in range(top, top + height):
            start = self.base + y * self.bytes_per_line + 4 * left
            values = array.array("I", self.data[start:start + 4 * width])
            if self.swap:
                values.byteswap()
            out.append([((v & rm) >> rs, (v & gm) >> gs, (v & bm) >> bs) for v in values])
        return out


def read_xwd(path):
    """The whole screen of an Xvfb frame-buffer file as rows of RGB."""
    screen = XwdScreen(path)
    return screen.width, screen.height, screen.rows()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    client = os.path.abspath(sys.argv[1])
    rgb555 = "--rgb555" in sys.argv[2:]
    if not xvfb_display.available():
        print("display self-test skipped: Xvfb is not installed")
        return SKIP
    work = tempfile.mkdtemp(prefix="hox-display-")
    display = None
    try:
        reference = os.path.join(work, "reference.bmp")
        args = [client, "--selftest-display"] + (["--rgb555"] if rgb555 else []) + [reference]
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "x11")
        # Leaks inside the X and GL client libraries are not ours to report.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        display = xvfb_display.OwnDisplay("800x600x24", work).start()
        proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                env=display.env(env))
        line = proc.stdout.readline().decode(errors="replace").strip()
        if line != "ready":
            proc.stdin.close()
            proc.wait(timeout=GUARD)
            print("display self-test: the client did not come up (%r, exit %s)" % (line, proc.returncode))
            return 1
        screen_file = os.path.join(work, "Xvfb_screen0")
        shot = os.path.join(work, "screen.xwd")
        shutil.copyfile(screen_file, shot)
        proc.stdin.close()
        proc.wait(timeout=GUARD)
        if proc.returncode != 0:
            print("display self-test: the client ended with %d" % proc.returncode)
            return 1
        rw, rh, ref = read_bmp(reference)
        sw, sh, scr = read_xwd(shot)
        if (rw, rh) != (sw, sh):
            print("display self-test: screen %dx%d, frame %dx%d" % (sw, sh, rw, rh))
            return 1
        gbits = 3 if rgb555 else 2
        bad = 0
        first = None
        for y in range(rh):
            for x in range(rw):
                r, g, b = ref[y][x]
                sr, sg, sb = scr[y][x]
                if (r >> 3, g >> gbits, b >> 3) != (sr >> 3, sg >> gbits, sb >> 3):
                    bad += 1
                    if first is None:
                        first = (x, y, (r, g, b), (sr, sg, sb))
        if bad:
            print("display self-test: %d pixels differ; first at %s" % (bad, first))
            return 1
        print("display self-test: the window shows the memory frame (%s)"
              % ("5-5-5" if rgb555 else "5-6-5"))
        return 0
    finally:
        if display is not None:
            display.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
