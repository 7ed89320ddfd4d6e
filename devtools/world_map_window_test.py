#!/usr/bin/env python3
"""The world map in the client's real window, opened as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the world-map scenario (a character on the ground map 1000 at (6400, 4800);
every world-map query is answered with place markers) and the client against
it in its SDL2 window on a virtual screen, and works it with xdotool: a key
leaves the opening picture, Enter twice logs in and the world stage shows;
Ctrl+M opens the world map. The test waits until the map shows the own marker
(red, at its world-map point on the opening page (1, 0)) and the place marker
of map 2100 (yellow), which only the gateway's answer to the query brings,
and writes the frame as world_map.png for a person to look at; then a key
closes the map. Each input waits for what the screen shows, never for a fixed
time; the limits only guard against a hang.

Usage: world_map_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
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
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world_map.json")
GAME_NAME = "HOXMAPTEST"
LOGIN_RECT = (105, 170, 591, 284)
MAP_RECT = (0, 0, 800, 600)
# Screen points of the marker discs' centres on page (1, 0), whose view starts
# at world-map point (400, 0): the own man at (595, 144), the place marker of
# map 2100 at (873, 180); each disc is 12 x 12 from its point.
OWN_MARKER = (595 - 400 + 6, 144 + 6)
PLACE_MARKER = (873 - 400 + 6, 180 + 6)
GUARD = 300  # seconds


def reddish(rgb):
    r, g, b = rgb
    return r > 200 and g < 90 and b < 90


def yellowish(rgb):
    r, g, b = rgb
    return r > 200 and g > 180 and b < 120


def inner(client, sample, out, work):
    program = make_run_folder(client, sample, work)
    gateway, port = start_gateway(work, SCENARIO)
    if gateway is None:
        print("world map window test: the gateway did not start")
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
            print("world map window test: the game window never showed")
            return 1
        origin = geometry(wid)[:2]
        while proc.poll() is None and time.time() < deadline:
            if len(Frame(work, origin).colours_in(MAP_RECT)) >= 8:
                break
            time.sleep(0.2)
        xdotool("windowactivate", "--sync", wid)

        def gateway_log():
            with open(os.path.join(work, "gateway.log")) as f:
                return f.read()

        def requested(code):
            """The gateway printed a request with this code."""
            return re.search(r"request .*\bcode %d\b" % code, gateway_log()) is not None

        def where():
            state = "running" if proc.poll() is None else "ended with %d" % proc.returncode
            return "the client %s; gateway: %s" % (
                state, " | ".join(gateway_log().strip().splitlines()[-3:]))

        def wait_for(test, what):
            """Waits until test(frame) holds; the frame, or None after the
            guard with a message."""
            deadline = time.time() + GUARD
            while time.time() < deadline and proc.poll() is None:
                frame = Frame(work, origin)
                if test(frame):
                    return frame
                time.sleep(0.2)
            print("world map window test: %s did not show (%s)" % (what, where()))
            return None

        # The opening picture, then the login window.
        before = Frame(work, origin).colours_in(LOGIN_RECT)
        xdotool("key", "--window", wid, "Return")
        if not wait_for(lambda f: f.colours_in(LOGIN_RECT) != before, "the login window"):
            return 1
        # Logged in: the gateway has seen the world stage's first requests.
        for _ in range(2):
            xdotool("key", "--window", wid, "Return")
            time.sleep(0.15)
        deadline = time.time() + GUARD
        while not requested(114) and time.time() < deadline and proc.poll() is None:
            time.sleep(0.2)
        if not requested(114):
            print("world map window test: the world stage was not entered (%s)" % where())
            return 1
        # Ctrl+M: the world map with the own marker and, once the gateway
        # answered the query, the place marker. The markers blink, so the
        # frame is looked at until one shows both.
        xdotool("key", "--window", wid, "ctrl+m")
        frame = wait_for(lambda f: reddish(f.screen.pixel(origin[0] + OWN_MARKER[0],
                                                          origin[1] + OWN_MARKER[1])) and
                         yellowish(f.screen.pixel(origin[0] + PLACE_MARKER[0],
                                                  origin[1] + PLACE_MARKER[1])),
                         "the world map with its markers")
        if frame is None:
            return 1
        write_png(os.path.join(out, "world_map.png"), 800, 600, frame.rows())
        if not requested(122):
            print("world map window test: no world-map query reached the gateway")
            return 1
        # Any key closes the map: the marker stays away over several frames.
        xdotool("key", "--window", wid, "space")

        def closed(frame):
            for _ in range(5):
                if reddish(frame.screen.pixel(origin[0] + OWN_MARKER[0], origin[1] + OWN_MARKER[1])):
                    return False
                time.sleep(0.1)
                frame = Frame(work, origin)
            return True
        if not wait_for(closed, "the closed map"):
            return 1
    finally:
        if proc.poll() is None:
            proc.kill()
        gateway.kill()
    print("world map window test: picture in %s" % out)
    return 0


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inner":
        return inner(*[os.path.abspath(a) for a in sys.argv[2:]])
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    return run_under_xvfb(__file__, "world map window test",
                          [os.path.abspath(a) for a in sys.argv[1:]], "hox-worldmap-")


if __name__ == "__main__":
    sys.exit(main())
