#!/usr/bin/env python3
"""Items and relics around the own man in the client's real window, played as a player would.

Lays out a run folder as the run command does, starts the local test gateway
on the ground-items scenario (the own man on the scene map 1201 at (400,
300), items and relics around him, a gush bursting out of his point) and
the client against it in its SDL2 window on a virtual screen, and works it
with xdotool. The test waits until the red item to the right of the own man
shows (ground_before.png), drags it onto him: the pick-up goes out and the
server takes it, so the item is gone (ground_taken.png); then drags the grey
relic above him onto him: the claim goes out, the server refuses it and the
relic lies again where it was (ground_refused.png). Each input waits for what
the screen or the gateway shows, never for a fixed time; the limits only
guard against a hang.

Usage: ground_items_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
Exit 0 when all holds, 1 when not, 77 (skipped) when Xvfb or xdotool is
missing.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from agreement_window_test import run_under_xvfb, write_png, xdotool  # noqa: E402
from world_window import WorldWindow  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "ground_items.json")
GAME_NAME = "HOXGROUNDTEST"
# The view keeps the own man (map 400, 300) in the middle, so map points are
# screen points; his figure stands over his foot.
OWN_MAN = (400, 250)
RED_ITEM = (470, 300)   # item 31001
GREY_RELIC = (400, 230)  # another player's relic


def red(rgb):
    r, g, b = rgb
    return r > 150 and g < 80 and b < 80


def grey(rgb):
    r, g, b = rgb
    return 60 < r < 120 and abs(r - g) < 16 and abs(g - b) < 16


def pick_ups(win):
    return len(re.findall(r"request .*\bcode 15\b", win.gateway_log()))


def drag(win, start, end, pause):
    win.move(start)
    time.sleep(pause)
    xdotool("mousedown", "--window", win.wid, "1")
    time.sleep(pause)
    win.move(end)
    time.sleep(pause)
    xdotool("mouseup", "--window", win.wid, "1")


def drag_until_asked(win, start, end, asked):
    """Drags as a player does until the pick-up goes out: the client learns
    what lies under the mouse while it draws, so on a busy machine a quick
    drag can end before a frame saw the item; the player tries again,
    slower."""
    for attempt in range(1, 7):
        drag(win, start, end, 0.3 * attempt)
        deadline = time.time() + 20
        while time.time() < deadline and win.running():
            if pick_ups(win) >= asked:
                return True
            time.sleep(0.2)
        win.move((700, 560))
    return False


def inner(client, sample, out, work):
    win = WorldWindow("ground items window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        at, wait_for = win.at, win.wait_for
        win.move((700, 560))
        frame = wait_for(lambda f: red(at(f, RED_ITEM)) and grey(at(f, GREY_RELIC)),
                         "the item and the relic")
        if frame is None:
            last = win.frame()
            write_png(os.path.join(out, "ground_missing.png"), 800, 600, last.rows())
            print("at the item %s, at the relic %s" % (at(last, RED_ITEM), at(last, GREY_RELIC)))
            return 1
        write_png(os.path.join(out, "ground_before.png"), 800, 600, frame.rows())

        # The item carried onto the own man: asked for and taken.
        drag_until_asked(win, RED_ITEM, OWN_MAN, 1)
        frame = wait_for(lambda f: pick_ups(win) >= 1 and not red(at(f, RED_ITEM)),
                         "the item taken")
        if frame is None:
            return 1
        write_png(os.path.join(out, "ground_taken.png"), 800, 600, frame.rows())

        # Another player's relic: claimed, refused, lying again.
        drag_until_asked(win, GREY_RELIC, OWN_MAN, 2)
        win.move((700, 560))
        frame = wait_for(lambda f: pick_ups(win) >= 2 and grey(at(f, GREY_RELIC)),
                         "the relic refused and lying again")
        if frame is None:
            return 1
        write_png(os.path.join(out, "ground_refused.png"), 800, 600, frame.rows())
    finally:
        win.close()
    print("ground items window test: pictures in %s" % out)
    return 0



def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--inner":
        return inner(*[os.path.abspath(a) for a in sys.argv[2:]])
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    return run_under_xvfb(__file__, "ground items window test",
                          [os.path.abspath(a) for a in sys.argv[1:]], "hox-grounditems-")


if __name__ == "__main__":
    sys.exit(main())
