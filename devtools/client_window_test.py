#!/usr/bin/env python3
"""Checks the client's own window under Xvfb.

Lays out a run folder (a program folder "rorov" holding the client and
"share" pointing at a sample data folder), has the headless client draw its
first frames into a BMP for reference, then starts the client in its SDL2
window on a virtual 800 x 600 screen and waits until the screen shows the
same frame (the opening picture of stage 0). Then it asks the client to close
as the desktop does (SDL turns the termination signal into its quit event);
the client must end with exit code 0 and leave a 2-byte Other.dat. Nothing
waits for a fixed time: the limits only guard against a hang, and the client
closes itself after some minutes of ticks if the test never gets to it.

Usage: client_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb is missing.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display_selftest import SKIP, XwdScreen, read_bmp  # noqa: E402
from run_folder import make_run_folder  # noqa: E402
import xvfb_display  # noqa: E402

TICKS = 15000  # a guard: five minutes of frames
GUARD = 300  # seconds
GATEWAY = ["-gwsip", "127.0.0.1", "-gwsport", "9"]


def same_frame(ref, scr):
    # Compared at 5-6-5 depth; the opening picture fills the frame.
    for y in range(0, 600, 7):
        for x in range(0, 800, 7):
            r, g, b = ref[y][x]
            sr, sg, sb = scr.pixel(x, y)
            if (r >> 3, g >> 2, b >> 3) != (sr >> 3, sg >> 2, sb >> 3):
                return False
    return True


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    client, sample = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not xvfb_display.available():
        print("client window test skipped: Xvfb is not installed")
        return SKIP
    work = tempfile.mkdtemp(prefix="hox-window-")
    display = None
    try:
        program = make_run_folder(client, sample, work, backpic=False)
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"

        reference = os.path.join(work, "reference.bmp")
        subprocess.run(["./hoxclient"] + GATEWAY + ["--headless", "--ticks", "10",
                                                    "--frame", reference],
                       cwd=program, env=env, check=True, timeout=GUARD)
        os.remove(os.path.join(program, "Other.dat"))
        _, _, ref = read_bmp(reference)

        env.setdefault("SDL_VIDEODRIVER", "x11")
        display = xvfb_display.OwnDisplay("800x600x24", work).start()
        proc = subprocess.Popen(["./hoxclient"] + GATEWAY + ["--ticks", str(TICKS)],
                                cwd=program, env=display.env(env))
        screen = os.path.join(work, "Xvfb_screen0")
        shot = os.path.join(work, "screen.xwd")
        shown = False
        deadline = time.time() + GUARD
        while not shown and proc.poll() is None and time.time() < deadline:
            time.sleep(0.1)
            if not os.path.exists(screen):
                continue
            shutil.copyfile(screen, shot)
            try:
                scr = XwdScreen(shot)
            except (AssertionError, IndexError, ValueError, struct.error):
                continue
            shown = same_frame(ref, scr)
        if not shown:
            ended = proc.poll()
            if ended is None:
                proc.kill()
            print("client window test: the window never showed the opening picture (%s)"
                  % ("still not after %d s" % GUARD if ended is None
                     else "the client ended with %d" % ended))
            return 1
        proc.send_signal(signal.SIGTERM)
        code = proc.wait(timeout=GUARD)
        if code != 0:
            print("client window test: the client ended with %d" % code)
            return 1
        other = os.path.join(program, "Other.dat")
        if not os.path.exists(other) or open(other, "rb").read() != b"\x00\x00":
            print("client window test: Other.dat was not rewritten as two bytes")
            return 1
        print("client window test: the window showed the opening picture and closed cleanly")
        return 0
    finally:
        if display is not None:
            display.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
