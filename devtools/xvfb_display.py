"""A virtual X display of the test's own.

Xvfb picks a free display number itself (-displayfd) and reports it once it
takes connections, so display tests started at the same moment, by one test
run or by several on the same machine, never share a display or take each
other's. The server is told not to reset when its last client leaves: the
tests' own short connections (xdotool, one client after another) would
otherwise make it reset while the next client connects, and that client
would find no display. The screen's frame buffer is written into the folder given, as
Xvfb_screen0, where the tests read what the window shows."""

import os
import shutil
import subprocess

GUARD = 300  # seconds; only a hang guard


def available():
    return shutil.which("Xvfb") is not None


def display_state(env=None):
    """Whether the display the environment names takes a connection now, and
    whether its socket file is there: said when a client could not reach it,
    so a failure tells a display that went away from a client that failed."""
    name = (os.environ if env is None else env).get("DISPLAY", "")
    number = name.lstrip(":").split(".")[0]
    socket_file = "/tmp/.X11-unix/X" + number
    try:
        probe = subprocess.run(["xdotool", "getmouselocation"], env=env, capture_output=True,
                               timeout=GUARD)
        answers = probe.returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        answers = False
    return "display %s %s, its socket file %s" % (
        name or "(none)", "answers" if answers else "does not answer",
        "is there" if os.path.exists(socket_file) else "is missing")


class OwnDisplay:
    def __init__(self, screen, fbdir):
        self.screen, self.fbdir, self.server, self.name = screen, fbdir, None, None

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                 "-screen", "0", self.screen, "-fbdir", self.fbdir],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write_end)
        with os.fdopen(read_end) as reported:
            number = reported.readline().strip()
        if not number.isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not start (exit %s)" % self.server.poll())
        self.name = ":" + number
        return self

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.name
        return env

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    def stop(self):
        if self.server is not None and self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=GUARD)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
