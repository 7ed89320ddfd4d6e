"""The client in its real window on a virtual screen, logged into the world.

Shared by the display tests that play the world stage: lays out a run folder,
starts the local test gateway on a scenario and the client against it, waits
for the game window, leaves the opening picture, logs in with Enter and waits
until the gateway has seen the world stage's first request (code 114). Every
wait looks at what the screen or the gateway shows; the guard only stops a
hang.
"""
import os
import re
import subprocess
import time

from agreement_window_test import find_window, geometry, xdotool
from login_windows_test import Frame, start_gateway
from run_folder import make_run_folder
from xvfb_display import display_state

LOGIN_RECT = (105, 170, 591, 284)
GUARD = 300  # seconds


def own_coat(rgb):
    """The yellow coat the own man of the scenarios (figure 1, look 1)
    wears in the sample figures, in the daylight of the scenarios' clocks."""
    r, g, b = rgb
    return r > b + 90 and g > b + 60 and r > g


def look2_coat(rgb):
    """The purple coat of the sample figure of look 2."""
    r, g, b = rgb
    return b > g + 50 and r > g + 25


class WorldWindow:
    def __init__(self, label, work):
        self.label = label
        self.work = work
        self.proc = None
        self.gateway = None
        self.wid = None
        self.origin = (0, 0)

    def fail(self, what):
        print("%s: %s" % (self.label, what))
        return False

    def enter(self, client, sample, scenario, game_name):
        """Starts both programs and logs in; False (with a message) when a
        step never came."""
        program = make_run_folder(client, sample, self.work)
        self.gateway, port = start_gateway(self.work, scenario)
        if self.gateway is None:
            return self.fail("the gateway did not start")
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "x11")
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        env["HOX_LCID"] = "2052"
        self.proc = subprocess.Popen(
            ["./hoxclient", "-gwsip", "127.0.0.1", "-gwsport", port, "-lsname", game_name,
             "-account", "hero02", "-password", "secret1"], cwd=program, env=env)
        deadline = time.time() + GUARD
        while self.wid is None and self.running() and time.time() < deadline:
            time.sleep(0.2)
            self.wid = find_window(game_name)
        if self.wid is None:
            return self.fail("the game window never showed (%s; %s)" % (
                self.where(), display_state()))
        self.origin = geometry(self.wid)[:2]
        while self.running() and time.time() < deadline:
            if len(self.frame().colours_in(LOGIN_RECT)) >= 8:
                break
            time.sleep(0.2)
        xdotool("windowactivate", "--sync", self.wid)
        # The opening picture, then the login window, then the world.
        before = self.frame().colours_in(LOGIN_RECT)
        self.key("Return")
        if not self.wait_for(lambda f: f.colours_in(LOGIN_RECT) != before, "the login window"):
            return False
        for _ in range(2):
            self.key("Return")
            time.sleep(0.15)
        deadline = time.time() + GUARD
        while not self.requested(114) and time.time() < deadline and self.running():
            time.sleep(0.2)
        if not self.requested(114):
            return self.fail("the world stage was not entered (%s)" % self.where())
        return True

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def close(self):
        if self.running():
            self.proc.kill()
        if self.gateway is not None:
            self.gateway.kill()

    def frame(self):
        return Frame(self.work, self.origin)

    def at(self, frame, point):
        """The colour at a point of the game window."""
        return frame.screen.pixel(self.origin[0] + point[0], self.origin[1] + point[1])

    def count(self, frame, rect, test):
        """How many points of rect (left, top, right, bottom), every second
        pixel each way, pass test(rgb)."""
        left, top, right, bottom = rect
        return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2)
                   if test(self.at(frame, (x, y))))

    def key(self, name):
        xdotool("key", "--window", self.wid, name)

    def move(self, point):
        xdotool("mousemove", "--window", self.wid, str(point[0]), str(point[1]))

    def gateway_log(self):
        with open(os.path.join(self.work, "gateway.log")) as f:
            return f.read()

    def requested(self, code):
        """The gateway printed a request with this code."""
        return re.search(r"request .*\bcode %d\b" % code, self.gateway_log()) is not None

    def where(self):
        state = "running" if self.running() else "ended with %d" % self.proc.returncode
        return "the client %s; gateway: %s" % (
            state, " | ".join(self.gateway_log().strip().splitlines()[-3:]))

    def wait_for(self, test, what):
        """Waits until test(frame) holds; the frame, or None after the guard
        with a message."""
        deadline = time.time() + GUARD
        while time.time() < deadline and self.running():
            frame = self.frame()
            if test(frame):
                return frame
            time.sleep(0.2)
        self.fail("%s did not show (%s)" % (what, self.where()))
        return None
