#!/usr/bin/env python3
"""Pictures of the login stage's windows from the client's real window.

Lays out a run folder as the run command does (the program folder "rorov"
with the client and the sample login background, "share" pointing at the
sample data), starts the
local test gateway on the new-account scenario and the client against it
in its SDL2 window on a virtual screen, and works the client as a player
would with xdotool: a key leaves the opening picture and the login window
shows; Enter twice submits it, the gateway asks for the password setup and
its window shows; the four passwords typed, each with Enter, lead to
character creation and its map of start places; a click on a start place
shows the creation form. Each picture is written as PNG into the output
folder (login_window.png, password_window.png, creation_map.png,
creation_window.png) for a person to look at; the test checks that each
window's part of the screen changed to show it. Each input waits for what
the screen shows, never for a fixed time; the limits only guard against a
hang, and one that runs out tells where the client stood.

Usage: login_windows_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display_selftest import SKIP, XwdScreen  # noqa: E402
from run_folder import make_run_folder  # noqa: E402
from agreement_window_test import (find_window, geometry, main_under_xvfb, write_png,  # noqa: E402
                                   xdotool)
from xvfb_display import display_state  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "new_account.json")
GAME_NAME = "HOXLOGINTEST"  # the game window's caption begins with it
# The windows' rectangles in the 800 x 600 frame.
LOGIN_RECT = (105, 170, 591, 284)
PASSWORD_RECT = (100, 5, 591, 588)
CREATION_RECT = (46, 10, 707, 579)
MAP_RECT = (0, 0, 800, 600)
GUARD = 300  # seconds


class Frame:
    """The 800 x 600 client area of the game window on the screen as it is
    now; pixels are decoded where they are looked at."""

    def __init__(self, work, origin):
        shot = os.path.join(work, "screen.xwd")
        shutil.copyfile(os.path.join(work, "Xvfb_screen0"), shot)
        self.screen = XwdScreen(shot)
        self.origin = origin

    def colours_in(self, rect):
        left, top, width, height = rect
        x, y = self.origin
        return {self.screen.pixel(x + px, y + py) for py in range(top, top + height, 4)
                for px in range(left, left + width, 4)}

    def rows(self):
        x, y = self.origin
        return self.screen.rows(x, y, 800, 600)


def start_gateway(work, scenario=SCENARIO):
    port_file = os.path.join(work, "port")
    gateway = subprocess.Popen(
        [sys.executable, os.path.join(HERE, "gateway", "gateway.py"), "--scenario", scenario,
         "--port-file", port_file, "--time-limit", str(4 * GUARD)],
        stdout=open(os.path.join(work, "gateway.log"), "w"), stderr=subprocess.STDOUT)
    deadline = time.time() + GUARD
    while time.time() < deadline and not os.path.exists(port_file):
        time.sleep(0.05)
    if not os.path.exists(port_file):
        gateway.kill()
        return None, None
    return gateway, open(port_file).read().strip()


def inner(client, sample, out, work):
    program = make_run_folder(client, sample, work)
    gateway, port = start_gateway(work)
    if gateway is None:
        print("login windows test: the gateway did not start")
        return 1
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "x11")
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HOX_LCID"] = "2052"
    proc = subprocess.Popen(
        ["./hoxclient", "-gwsip", "127.0.0.1", "-gwsport", port, "-lsname", GAME_NAME,
         "-account", "test01", "-password", "secret1"], cwd=program, env=env)
    try:
        wid = None
        deadline = time.time() + GUARD
        while wid is None and proc.poll() is None and time.time() < deadline:
            time.sleep(0.2)
            wid = find_window(GAME_NAME)
        if wid is None:
            print("login windows test: the game window never showed (the client %s; %s)" % (
                "running" if proc.poll() is None else "ended with %d" % proc.returncode,
                display_state()))
            return 1
        origin = geometry(wid)[:2]
        # The opening picture is up: the client takes keys.
        while proc.poll() is None and time.time() < deadline:
            if len(Frame(work, origin).colours_in(MAP_RECT)) >= 8:
                break
            time.sleep(0.2)
        xdotool("windowactivate", "--sync", wid)

        def where(rect):
            """Where the client stood, for a step that did not get through."""
            state = ("running" if proc.poll() is None else "ended with %d" % proc.returncode)
            with open(os.path.join(work, "gateway.log")) as f:
                log = f.read().strip().splitlines()[-3:]
            return "the client %s; %d colours in the window's rectangle; gateway: %s" % (
                state, len(Frame(work, origin).colours_in(rect)), " | ".join(log))

        def step(name, rect, *inputs, again=None):
            """Gives the inputs, waits until the rectangle shows something new
            and writes the frame as NAME.png; an error text or None. A key
            given as again is pressed once more every 20 s while nothing
            changed, as a player presses again on a screen that did not
            answer (a press that comes while a loaded machine is still
            starting the client can be lost)."""
            before = Frame(work, origin).colours_in(rect)
            for kind, value in inputs:
                if kind == "key":
                    xdotool("key", "--window", wid, value)
                elif kind == "type":
                    xdotool("type", "--window", wid, "--delay", "30", value)
                else:
                    x, y, _, _ = geometry(wid)
                    xdotool("mousemove", str(x + value[0]), str(y + value[1]))
                    time.sleep(0.2)
                    xdotool("click", "1")
                time.sleep(0.15)
            # A loaded machine may take a while to draw the next step: wait
            # until the rectangle changed and shows a picture (a frame is
            # presented whole).
            deadline = time.time() + GUARD
            pressed = time.time()
            while time.time() < deadline and proc.poll() is None:
                time.sleep(0.2)
                frame = Frame(work, origin)
                colours = frame.colours_in(rect)
                if colours != before and len(colours) >= 8:
                    write_png(os.path.join(out, name + ".png"), 800, 600, frame.rows())
                    return None
                if again and time.time() - pressed > 20:
                    xdotool("key", "--window", wid, again)
                    pressed = time.time()
            return "the %s did not show (%s)" % (name, where(rect))

        passwords = []
        for text in ("newpass1", "newpass1", "second1", "second1"):
            passwords += [("type", text), ("key", "Return")]
        steps = [
            ("login_window", LOGIN_RECT, [("key", "Return")]),
            ("password_window", PASSWORD_RECT, [("key", "Return"), ("key", "Return")]),
            ("creation_map", MAP_RECT, passwords),
            ("creation_window", CREATION_RECT, [("click", (120, 522))]),
        ]
        for name, rect, inputs in steps:
            # Any key passes the opening picture, so pressing it again is
            # safe only there.
            error = step(name, rect, *inputs, again="Return" if name == "login_window" else None)
            if error:
                print("login windows test: " + error)
                return 1
    finally:
        if proc.poll() is None:
            proc.kill()
        gateway.kill()
    print("login windows test: pictures in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "login windows test", "hox-login-")


if __name__ == "__main__":
    sys.exit(main())
