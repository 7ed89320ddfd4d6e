#!/usr/bin/env python3
"""The town in the client's real window on a virtual screen, played as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the town scenario (the own man enters the sample scene 1201 on the walls
of its house and is moved once to the free spot above them, behind the house
under its roof) and the client against it in its SDL2 window on a virtual
screen, and works it with xdotool: a key leaves the opening picture, Enter
twice logs in and the world stage shows. The test waits until the frame
shows the roof where the own man stands hidden behind the house
(scene_window_behind.png), then clicks on the ground three times: he walks
along the house's back, down past its corner and before its lower wall,
where his figure (look 1) covers the wall (scene_window_front.png). The
gateway's log must show the move off the walls (12 03, then 07 01 with the
free spot) exactly once. Each input waits for what the screen shows, never
for a fixed time; the limits only guard against a hang.

Usage: town_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import main_under_xvfb, write_png, xdotool  # noqa: E402
from world_window import WorldWindow, own_coat  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "town.json")
GAME_NAME = "HOXTOWNTEST"
# The own man stands in the middle of the view: his figure stands over his
# foot point (400, 300).
FIGURE_BOX = (386, 240, 414, 300)
MARKER_POINT = (400, 270)


def roof(rgb):
    r, g, b = rgb
    return 90 < r < 170 and g < 80 and b < 70


def glass(rgb):
    """The blue of the house's window panes."""
    r, g, b = rgb
    return b > 180 and b > r + 50


def inner(client, sample, out, work):
    win = WorldWindow("town window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        at, move, wait_for = win.at, win.move, win.wait_for

        def glass_near(f, point):
            """A window pane within 24 pixels of point: the walks end on
            the walker's own steps, near the point clicked."""
            return any(glass(at(f, (point[0] + dx, point[1] + dy)))
                       for dx in range(-24, 25, 4) for dy in range(-24, 25, 4))

        def shown(f):
            return win.count(f, FIGURE_BOX, own_coat) >= 4

        def hidden(f):
            """The roof where the own man stands, no part of his figure
            showing."""
            return roof(at(f, MARKER_POINT)) and win.count(f, FIGURE_BOX, own_coat) == 0
        move((700, 100))
        frame = wait_for(hidden, "the own man behind the house")
        if frame is None:
            return 1
        write_png(os.path.join(out, "scene_window_behind.png"), 800, 600, frame.rows())

        # Presses on the ground walk him round the house: right along its
        # back, down past its corner, left to stand before its lower wall.
        # The view keeps him in the middle once he walks; each leg ends where
        # the roof or the window panes lie beside him as they should.
        legs = [
            ((590, 272), lambda f: roof(at(f, (350, 290))), "the walk right along the back"),
            ((400, 450), lambda f: glass_near(f, (300, 190)), "the walk down past the corner"),
            ((240, 300), lambda f: glass_near(f, (340, 190)) and glass_near(f, (460, 190)),
             "the walk left to the front"),
        ]
        for click, house_beside, what in legs:
            move(click)
            time.sleep(0.3)
            xdotool("click", "--window", win.wid, "1")
            frame = wait_for(lambda f: shown(f) and house_beside(f), what)
            if frame is None:
                return 1
        # In front: his figure over the lower wall.
        if not shown(frame):
            win.fail("the own man is not drawn over the house's wall")
            return 1
        write_png(os.path.join(out, "scene_window_front.png"), 800, 600, frame.rows())

        requests = [line for line in win.gateway_log().splitlines() if "request " in line]
        moved = [i for i, line in enumerate(requests) if "(code 18)" in line]
        if len(moved) != 1 or not requests[moved[0]].endswith("body 03"):
            win.fail("the move off the walls was not sent exactly once")
            return 1
        # The position report ends with the own man's facing, which the test
        # leaves to the client.
        if not re.search(r"\(code 7\) body 01 a8 02 86 01 [0-9a-f]{2}$", requests[moved[0] + 1]):
            win.fail("the free spot did not follow the move: %s" % requests[moved[0] + 1])
            return 1
    finally:
        win.close()
    print("town window test: pictures in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "town window test", "hox-town-")


if __name__ == "__main__":
    sys.exit(main())
