#!/usr/bin/env python3
"""A walk on the sample map in the client's real window, played as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the world-walk scenario (the own man on the ground map 1000 at (1200, 1008)
and another character announced just below him) and the client against it in
its SDL2 window on a virtual screen, and works it with xdotool: a key leaves
the opening picture, Enter twice logs in and the world stage shows. The test
waits until the own man's marker (orange, in the middle of the view) shows
with the other man drawn over its lower part, writes world_before.png, points
at the other man and waits for his name label (world_hover.png), then clicks
on the ground to the lower right: the own man walks there and the view
follows him, keeping him in the middle, so the ground moves under a man who
stays at the centre (world_after.png). Each input waits for what the screen
shows, never for a fixed time; the limits only guard against a hang.

Usage: world_walk_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import (find_window, geometry, run_under_xvfb, write_png,  # noqa: E402
                                   xdotool)
from login_windows_test import Frame, make_run_folder, start_gateway  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world_walk.json")
GAME_NAME = "HOXWALKTEST"
LOGIN_RECT = (105, 170, 591, 284)
VIEW_RECT = (0, 0, 800, 560)
# The own man stands in the middle of the view: his marker fills the box
# above his foot point (400, 300); the other man's foot is 32 pixels lower.
MARKER_POINT = (400, 250)
LABEL_RECT = (404, 212, 440, 236)  # the right half of the label, over grass
GUEST_POINT = (400, 300)
WALK_CLICK = (600, 450)
GUARD = 300  # seconds


def orange(rgb):
    r, g, b = rgb
    return r > 220 and 80 < g < 140 and b < 40


def reddish(rgb):
    r, g, b = rgb
    return r > 120 and g < 80 and b < 80


def inner(client, sample, out, work):
    program = make_run_folder(client, sample, work)
    gateway, port = start_gateway(work, SCENARIO)
    if gateway is None:
        print("world walk window test: the gateway did not start")
        return 1
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "x11")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HOX_LCID"] = "2052"
    proc = subprocess.Popen(
        ["./hoxclient", "-gwsip", "127.0.0.1", "-gwsport", port, "-lsname", GAME_NAME,
         "-account", "hero02", "-password", "secret1"], cwd=program, env=env)
    try:
        wid = None
        deadline = time.time() + GUARD
        while wid is None and proc.poll() is None and time.time() < deadline:
            time.sleep(0.2)
            wid = find_window(GAME_NAME)
        if wid is None:
            print("world walk window test: the game window never showed")
            return 1
        origin = geometry(wid)[:2]
        while proc.poll() is None and time.time() < deadline:
            if len(Frame(work, origin).colours_in(LOGIN_RECT)) >= 8:
                break
            time.sleep(0.2)
        xdotool("windowactivate", "--sync", wid)

        def gateway_log():
            with open(os.path.join(work, "gateway.log")) as f:
                return f.read()

        def requested(code):
            return re.search(r"request .*\bcode %d\b" % code, gateway_log()) is not None

        def where():
            state = "running" if proc.poll() is None else "ended with %d" % proc.returncode
            return "the client %s; gateway: %s" % (
                state, " | ".join(gateway_log().strip().splitlines()[-3:]))

        def at(frame, point):
            return frame.screen.pixel(origin[0] + point[0], origin[1] + point[1])

        def wait_for(test, what):
            deadline = time.time() + GUARD
            while time.time() < deadline and proc.poll() is None:
                frame = Frame(work, origin)
                if test(frame):
                    return frame
                time.sleep(0.2)
            print("world walk window test: %s did not show (%s)" % (what, where()))
            return None

        def move(point):
            xdotool("mousemove", "--window", wid, str(point[0]), str(point[1]))

        # The opening picture, then the login window, then the world.
        before = Frame(work, origin).colours_in(LOGIN_RECT)
        xdotool("key", "--window", wid, "Return")
        if not wait_for(lambda f: f.colours_in(LOGIN_RECT) != before, "the login window"):
            return 1
        for _ in range(2):
            xdotool("key", "--window", wid, "Return")
            time.sleep(0.15)
        deadline = time.time() + GUARD
        while not requested(114) and time.time() < deadline and proc.poll() is None:
            time.sleep(0.2)
        if not requested(114):
            print("world walk window test: the world stage was not entered (%s)" % where())
            return 1

        # Both men: the marker, with the other man drawn over its foot.
        move((700, 100))
        frame = wait_for(lambda f: orange(at(f, MARKER_POINT)) and
                         not orange(at(f, (400, 292))), "the two men")
        if frame is None:
            return 1
        write_png(os.path.join(out, "world_before.png"), 800, 600, frame.rows())
        unlabelled = frame.colours_in(LABEL_RECT)

        # Pointing at the lower man brings his name over him.
        move(GUEST_POINT)
        frame = wait_for(lambda f: f.colours_in(LABEL_RECT) != unlabelled, "the name label")
        if frame is None:
            return 1
        write_png(os.path.join(out, "world_hover.png"), 800, 600, frame.rows())

        # A press on the ground: he walks there, the view keeping him in the
        # middle, so the other man moves up and left out of the middle.
        move(WALK_CLICK)
        time.sleep(0.3)
        xdotool("click", "--window", wid, "1")
        def walked(f):
            """The own man in the middle, the other man (his red coat) gone
            from around him."""
            if not orange(at(f, MARKER_POINT)):
                return False
            for y in range(150, 450, 4):
                for x in range(250, 550, 4):
                    if reddish(at(f, (x, y))):
                        return False
            return True
        frame = wait_for(walked, "the walk with the view following")
        if frame is None:
            return 1
        write_png(os.path.join(out, "world_after.png"), 800, 600, frame.rows())
    finally:
        if proc.poll() is None:
            proc.kill()
        gateway.kill()
    print("world walk window test: pictures in %s" % out)
    return 0


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inner":
        return inner(*[os.path.abspath(a) for a in sys.argv[2:]])
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    return run_under_xvfb(__file__, "world walk window test",
                          [os.path.abspath(a) for a in sys.argv[1:]], "hox-worldwalk-")


if __name__ == "__main__":
    sys.exit(main())
