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
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import main_under_xvfb, write_png, xdotool  # noqa: E402
from world_window import WorldWindow  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world_walk.json")
GAME_NAME = "HOXWALKTEST"
# The own man stands in the middle of the view: his marker fills the box
# above his foot point (400, 300); the other man's foot is 32 pixels lower.
MARKER_POINT = (400, 250)
LABEL_RECT = (404, 212, 440, 236)  # the right half of the label, over grass
GUEST_POINT = (400, 300)
WALK_CLICK = (600, 450)


def orange(rgb):
    r, g, b = rgb
    return r > 220 and 80 < g < 140 and b < 40


def reddish(rgb):
    r, g, b = rgb
    return r > 120 and g < 80 and b < 80


def inner(client, sample, out, work):
    win = WorldWindow("world walk window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        at, move, wait_for = win.at, win.move, win.wait_for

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
        xdotool("click", "--window", win.wid, "1")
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
        win.close()
    print("world walk window test: pictures in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "world walk window test", "hox-worldwalk-")


if __name__ == "__main__":
    sys.exit(main())
