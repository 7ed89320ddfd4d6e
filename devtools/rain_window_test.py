#!/usr/bin/env python3
"""Rain on the sample map in the client's real window, played as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the rain scenario (the own man on the ground map 1000, then the server's
rain at its strongest) and the client against it in its SDL2 window on a
virtual screen: a key leaves the opening picture, Enter twice logs in and the
world stage shows. The test waits until the light blue-grey streaks of the
falling drops cover the view (hundreds of their pixels, in every quarter)
and writes rain.png. It waits for what the screen shows, never for a fixed
time; the limits only guard against a hang.

Usage: rain_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import main_under_xvfb, write_png  # noqa: E402
from world_window import WorldWindow  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "rain.json")
GAME_NAME = "HOXRAINTEST"


def drop(rgb):
    """The drops' colour (170, 190, 230) under the map's day light."""
    r, g, b = rgb
    return b > 120 and b > r + 25 and b > g + 10 and abs(r - g) < 40


def rain_everywhere(win, frame):
    counts = [0, 0, 0, 0]
    for y in range(0, 600, 3):
        for x in range(0, 800, 3):
            if drop(win.at(frame, (x, y))):
                counts[(y >= 300) * 2 + (x >= 400)] += 1
    return min(counts) >= 15


def inner(client, sample, out, work):
    win = WorldWindow("rain window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        win.move((790, 590))
        frame = win.wait_for(lambda f: rain_everywhere(win, f), "the rain")
        if frame is None:
            return 1
        write_png(os.path.join(out, "rain.png"), 800, 600, frame.rows())
    finally:
        win.close()
    print("rain window test: picture in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "rain window test", "hox-rain-")


if __name__ == "__main__":
    sys.exit(main())
