#!/usr/bin/env python3
"""The study window of a copied book in the client's real window on a virtual screen.

Lays out a run folder as the run command does, starts the local test gateway
on the study scenario (the own man enters the sample scene 1201; the map
arrival is answered with a practice result that gives him learning points
and a basic skill, and with the copied book's offer of arts 1001 and 1002;
the study request with the study reply) and the client against it in its
SDL2 window on a virtual screen, and works it with xdotool: a key leaves the
opening picture, Enter twice logs in and the world stage shows. The test
waits until the study window shows over the scene, presses the first row of
the offered arts and, over half a second later (the window's own spacing of
study requests), double-clicks it: the gateway's log shows the study request
of 1001 and the own list shows the replied art below the basic skill
(study_window_screen.png).
The close button closes the window and sends the available switch. Each
input waits for what the screen or the gateway shows; the limits only guard
against a hang.

Usage: study_window_test.py HOXCLIENT SAMPLE_DATA_FOLDER OUTPUT_FOLDER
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
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "study.json")
GAME_NAME = "HOXSTUDYTEST"
PARCHMENT_POINT = (60, 120)   # the window's background, left of its title
TEACH_LIST_POINT = (200, 420)  # the offered arts' list, below its rows
FIRST_ROW = (190, 285)
OWN_SECOND_ROW = (410, 299, 670, 319)  # below 搏击格斗, the one known skill
CLOSE_BUTTON = (716, 153)


def parchment(rgb):
    r, g, b = rgb
    return r > 220 and g > 200 and 150 < b < 220 and r > b + 20


def dark_list(rgb):
    r, g, b = rgb
    return r < 100 and g < 70 and b < 60


def light(rgb):
    return min(rgb) > 180


def inner(client, sample, out, work):
    win = WorldWindow("study window test", work)
    try:
        if not win.enter(client, sample, SCENARIO, GAME_NAME):
            return 1
        at, move, wait_for = win.at, win.move, win.wait_for

        def shown(f):
            return parchment(at(f, PARCHMENT_POINT)) and dark_list(at(f, TEACH_LIST_POINT))
        move((700, 560))
        if wait_for(shown, "the study window") is None:
            return 1

        def own_row_text(f):
            x0, y0, x1, y1 = OWN_SECOND_ROW
            return any(light(at(f, (x, y))) for y in range(y0, y1, 2) for x in range(x0, x1, 2))
        if own_row_text(win.frame()):
            win.fail("the own list has a second row before the study")
            return 1
        # The press selects the row; the double click comes over half a
        # second after the window's creation and the press.
        move(FIRST_ROW)
        time.sleep(0.3)
        xdotool("click", "--window", win.wid, "1")
        time.sleep(0.6)
        xdotool("click", "--window", win.wid, "--repeat", "2", "--delay", "60", "1")
        deadline = time.time() + 300
        while time.time() < deadline and win.running() and "(code 163) body 02 e9 03" not in win.gateway_log():
            time.sleep(0.2)
        if "(code 163) body 02 e9 03" not in win.gateway_log():
            win.fail("no study request of 1001 (%s)" % win.where())
            return 1
        frame = wait_for(own_row_text, "the replied art in the own list")
        if frame is None:
            return 1
        write_png(os.path.join(out, "study_window_screen.png"), 800, 600, frame.rows())

        # The close button.
        move(CLOSE_BUTTON)
        time.sleep(0.3)
        xdotool("click", "--window", win.wid, "1")
        if wait_for(lambda f: not parchment(at(f, PARCHMENT_POINT)), "the closed window") is None:
            return 1
        requests = [line for line in win.gateway_log().splitlines() if "request " in line]
        switches = [line for line in requests if "(code 36) body 05" in line]
        if not switches or not switches[-1].endswith("body 05 01"):
            win.fail("the close did not send the available switch")
            return 1
    finally:
        win.close()
    print("study window test: pictures in %s" % out)
    return 0


def main():
    return main_under_xvfb(__file__, __doc__, inner, "study window test", "hox-study-")


if __name__ == "__main__":
    sys.exit(main())
