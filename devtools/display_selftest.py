#!/usr/bin/env python3
"""Checks the SDL2 presentation path under Xvfb.

Starts `hoxclient --selftest-display` on a virtual 800 x 600 screen whose frame
buffer Xvfb keeps in a file, waits until the client says the frame is up,
reads the screen and compares it, pixel by pixel, with the memory surface the
client wrote as a BMP. Channels are compared at the display's own depth (the
top 5 or 6 bits of each 8-bit screen channel), so the expansion the renderer
chooses for the low bits does not matter.

Usage: display_selftest.py HOXCLIENT [--rgb555]
Exit 0 when equal, 1 when not, 77 (skipped) when xvfb-run is not installed.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77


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


def read_xwd(path):
    """The screen of an Xvfb frame-buffer file (XWD, 32 bits a pixel)."""
    data = open(path, "rb").read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, version = fields[0], fields[1]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    assert version == 7 and bits_per_pixel == 32, "expected a 32-bit XWD screen"
    base = header_size + ncolors * 12
    fmt = "<I" if byte_order == 0 else ">I"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            v, = struct.unpack_from(fmt, data, base + y * bytes_per_line + 4 * x)
            row.append((channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask)))
        pixels.append(row)
    return width, height, pixels


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    client = os.path.abspath(sys.argv[1])
    rgb555 = "--rgb555" in sys.argv[2:]
    if shutil.which("xvfb-run") is None:
        print("display self-test skipped: xvfb-run is not installed")
        return SKIP
    work = tempfile.mkdtemp(prefix="hox-display-")
    try:
        reference = os.path.join(work, "reference.bmp")
        args = [client, "--selftest-display"] + (["--rgb555"] if rgb555 else []) + [reference]
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "x11")
        # Leaks inside the X and GL client libraries are not ours to report.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        proc = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 800x600x24 -fbdir " + work] + args,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        line = proc.stdout.readline().decode(errors="replace").strip()
        if line != "ready":
            proc.stdin.close()
            proc.wait(timeout=30)
            print("display self-test: the client did not come up (%r, exit %s)" % (line, proc.returncode))
            return 1
        screen_file = os.path.join(work, "Xvfb_screen0")
        shot = os.path.join(work, "screen.xwd")
        shutil.copyfile(screen_file, shot)
        proc.stdin.close()
        proc.wait(timeout=30)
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
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
