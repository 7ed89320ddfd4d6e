#!/usr/bin/env python3
"""Checks the agreement window on a virtual screen.

Lays out a run folder as client_window_test.py does, with a scrambled
agreement file in the program folder, and starts the client with
-showcontract under Xvfb twice. Each time it waits for the desktop window
"HOXOnLine Contract", and the first time it writes the screen as a PNG
picture. Then it clicks a button where the window places it (the panel of 89
pixels at the bottom, the buttons 20 pixels below its top at 27/80 and 29/50
of its width):
- "不同意": the client must end with exit code 0 without its game window ever
  showing, leaving Other.dat;
- "同意": the game window must come up; asked to close as the desktop asks
  (SDL turns the termination signal into its quit event), the client must
  end cleanly.
Nothing waits for a fixed time: the test acts on what the screen shows, and
its limits only guard against a hang.

Usage: agreement_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER PICTURE.png
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display_selftest import SKIP, XwdScreen  # noqa: E402
from run_folder import make_run_folder  # noqa: E402
from xvfb_display import OwnDisplay, display_state  # noqa: E402

CAPTION = "HOXOnLine Contract"
GAME_NAME = "HOXAGREETEST"  # the game window's caption begins with it
# The client closes itself after five minutes of ticks if the test never
# gets to closing it.
ARGS = ["-gwsip", "127.0.0.1", "-gwsport", "9", "-lsname", GAME_NAME, "-showcontract",
        "--ticks", "15000"]
GUARD = 300  # seconds
KEY = 0xDF
TEXT = ["用户协议", "一、这是测试用的协议文字。", "", "二、不同意则不能进入游戏。"]


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def xdotool(*args):
    r = subprocess.run(["xdotool"] + list(args), capture_output=True, text=True)
    return r.stdout if r.returncode == 0 else ""


def find_window(name):
    # Searched by class and compared by name: this xdotool's name search
    # misses titles stored as UTF-8, as SDL stores them.
    for wid in xdotool("search", "--class", "hoxclient").split():
        if xdotool("getwindowname", wid).startswith(name):
            return wid
    return None


def geometry(wid):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", wid).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def run_once(program, work, answer, picture):
    """One start of the client; answer 0 agrees, 1 disagrees."""
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "x11")
    # Leaks inside the desktop libraries are not ours to report.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HOX_LCID"] = "2052"  # a Simplified Chinese desktop: the text is shown as written
    other = os.path.join(program, "Other.dat")
    if os.path.exists(other):
        os.remove(other)
    proc = subprocess.Popen(["./hoxclient"] + ARGS, cwd=program, env=env)
    try:
        wid = None
        deadline = time.time() + GUARD
        while wid is None and proc.poll() is None and time.time() < deadline:
            time.sleep(0.2)
            wid = find_window(CAPTION)
        if wid is None:
            return "the agreement window never showed (the client %s; %s)" % (
                "running" if proc.poll() is None else "ended with %d" % proc.returncode,
                display_state())
        if find_window(GAME_NAME):
            return "the game window showed before the agreement was answered"
        # The window is drawn once its text and buttons show.
        shot = os.path.join(work, "screen.xwd")
        inside = set()
        x, y, w, h = geometry(wid)
        while len(inside) < 3 and proc.poll() is None and time.time() < deadline:
            time.sleep(0.2)
            shutil.copyfile(os.path.join(work, "Xvfb_screen0"), shot)
            scr = XwdScreen(shot)
            inside = {scr.pixel(px, py) for py in range(max(y, 0), min(y + h, scr.height), 6)
                      for px in range(max(x, 0), min(x + w, scr.width), 6)}
        if len(inside) < 3:
            return "the agreement window shows no content (%d colours)" % len(inside)
        if picture:
            write_png(picture, scr.width, scr.height, scr.rows())
        left = w * 27 // 80 if answer == 0 else w * 29 // 50
        xdotool("mousemove", str(x + left + 30), str(y + h - 89 + 30), "click", "1")

        game_shown = False
        deadline = time.time() + GUARD
        while proc.poll() is None and time.time() < deadline:
            if not game_shown and find_window(GAME_NAME) is not None:
                game_shown = True
                proc.send_signal(signal.SIGTERM)
            time.sleep(0.1)
        code = proc.wait(timeout=GUARD)
    finally:
        if proc.poll() is None:
            proc.kill()
    if code != 0:
        return "the client ended with %d" % code
    if answer == 0 and not game_shown:
        return "agreeing did not lead to the game window"
    if answer == 1 and game_shown:
        return "the game window showed after disagreeing"
    if not os.path.exists(other):
        return "Other.dat was not rewritten"
    return None


def inner(client, sample, picture, work):
    program = make_run_folder(client, sample, work, backpic=False)
    with open(os.path.join(program, "agrees.dat"), "wb") as f:
        for line in TEXT:
            f.write(bytes(b ^ KEY for b in line.encode("gbk")) + b"\r\n")
    for answer, name in ((1, "disagree"), (0, "agree")):
        error = run_once(program, work, answer, picture if answer == 1 else None)
        if error:
            print("agreement window test (%s): %s" % (name, error))
            return 1
    print("agreement window test: disagreeing ended the start, agreeing went on; picture %s"
          % picture)
    return 0


def run_under_xvfb(script, name, args, prefix):
    """Runs script again as "--inner ARGS... WORK" on a 1024 x 768 virtual
    display of its own whose frame buffer lies in a fresh folder WORK; the
    exit code of that run, or SKIP when Xvfb or xdotool is missing."""
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("%s skipped: %s is not installed" % (name, tool))
            return SKIP
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        with OwnDisplay("1024x768x24", work) as display:
            run = subprocess.run(
                [sys.executable, os.path.abspath(script), "--inner"] + list(args) + [work],
                env=display.env(), timeout=4 * GUARD)
        return run.returncode
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main_under_xvfb(script, doc, inner_run, name, prefix):
    """The command line of the display scripts: "--inner ARGS... WORK" runs
    inner_run on the virtual display; the script's own three arguments start
    that run on a display of its own; anything else prints the usage."""
    if len(sys.argv) == 6 and sys.argv[1] == "--inner":
        return inner_run(*[os.path.abspath(a) for a in sys.argv[2:]])
    if len(sys.argv) != 4:
        print(doc)
        return 2
    return run_under_xvfb(script, name, [os.path.abspath(a) for a in sys.argv[1:]], prefix)


def main():
    return main_under_xvfb(__file__, __doc__, inner, "agreement window test", "hox-agreement-")


if __name__ == "__main__":
    sys.exit(main())
