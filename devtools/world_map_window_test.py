#!/usr/bin/env python3
"""The world map in the client's real window, opened as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the world-map scenario (a character on a free spot of the ground map 1000,
at (1200, 1008), so the client does not move him; every world-map query is
answered with place markers) and the client against it in its SDL2 window on
a virtual screen, and works it with xdotool: a key leaves the opening picture,
Enter twice logs in and the world stage shows; Ctrl+M opens the world map. The test waits until the map shows the own marker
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
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import main_under_xvfb, write_png  # noqa: E402
from world_window import WorldWindow  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world_map.json")
GAME_NAME = "HOXMAPTEST"
# Screen points of the marker discs' centres on page (1, 0), whose view starts
# at world-map point (400, 0): the own man at (432, 25) (the ground map 1000
# begins 12,816 map pixels east of the world's origin; a map pixel is 0.0313
# world-map points, less 6 for the disc's middle), the place marker of map 2100
# at (873, 180); each disc is 12 x 12 from its point.
OWN_MARKER = (432 - 400 + 6, 25 + 6)
PLACE_MARKER = (873 - 400 + 6, 180 + 6)


def reddish(rgb):
    r, g, b = rgb
    return r > 200 and g < 90 and b < 90


def yellowish(rgb):
    r, g, b = rgb
    return r > 200 and g > 180 and b < 120


def inner(client, sample, out, work):
    win = WorldWindow("world map window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        at, wait_for = win.at, win.wait_for
        # Ctrl+M: the world map with the own marker and, once the gateway
        # answered the query, the place marker. The markers blink, so the
        # frame is looked at until one shows both.
        win.key("ctrl+m")
        frame = wait_for(lambda f: reddish(at(f, OWN_MARKER)) and yellowish(at(f, PLACE_MARKER)),
                         "the world map with its markers")
        if frame is None:
            return 1
        write_png(os.path.join(out, "world_map.png"), 800, 600, frame.rows())
        if not win.requested(122):
            print("world map window test: no world-map query reached the gateway")
            return 1
        # Any key closes the map: the marker stays away over several frames.
        win.key("space")

        def closed(frame):
            for _ in range(5):
                if reddish(at(frame, OWN_MARKER)):
                    return False
                time.sleep(0.1)
                frame = win.frame()
            return True
        if not wait_for(closed, "the closed map"):
            return 1
    finally:
        win.close()
    print("world map window test: picture in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "world map window test", "hox-worldmap-")


if __name__ == "__main__":
    sys.exit(main())
