#!/usr/bin/env python3
"""A walk on the sample map in the client's real window, played as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the world-walk scenario (the own man on the ground map 1000 at (1200, 1008)
and another character announced just below him) and the client against it in
its SDL2 window on a virtual screen, and works it with xdotool: a key leaves
the opening picture, Enter twice logs in and the world stage shows. The test
waits until the own man's figure (look 1, in the middle of the view) shows
with the other man (look 2) drawn over its lower part, writes world_before.png, points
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
from world_window import WorldWindow, look2_coat, own_coat  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world_walk.json")
GAME_NAME = "HOXWALKTEST"
# The own man stands in the middle of the view: his figure stands over his
# foot point (400, 300); the other man's foot is 32 pixels lower.
OWN_RECT = (386, 240, 414, 272)  # his head and shoulders, above the other man
GUEST_RECT = (386, 272, 414, 334)
LABEL_RECT = (404, 212, 440, 236)  # the right half of the label, over grass
GUEST_POINT = (400, 300)
WALK_CLICK = (600, 450)


def inner(client, sample, out, work):
    win = WorldWindow("world walk window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        move, wait_for = win.move, win.wait_for

        # Both men: the own man, with the other man drawn over his legs.
        move((700, 100))
        frame = wait_for(lambda f: win.count(f, OWN_RECT, own_coat) >= 4 and
                         win.count(f, GUEST_RECT, look2_coat) >= 4, "the two men")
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
            """The own man in the middle, the other man gone from around
            him."""
            return (win.count(f, OWN_RECT, own_coat) >= 4 and
                    win.count(f, (250, 150, 550, 450), look2_coat) == 0)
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
