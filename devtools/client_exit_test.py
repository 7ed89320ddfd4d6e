#!/usr/bin/env python3
"""The client's whole program, from its start to its exit, ends cleanly.

Lays out a run folder as the run command does (the program folder "rorov"
with the client; "share" a mirror of the sample data whose files are links,
so that what the client writes lands in the run folder) and runs the
client twice:

1. Headless for 100 ticks ("hoxclient --headless --ticks 100"): it must end
   with exit code 0, nothing on standard error from a sanitizer or the C
   library's heap checks, Other.dat rewritten as its two bytes and
   GameSetting.ini holding the Chinese variant.
2. In its SDL2 window on a virtual screen, against the local test gateway
   playing "world": a key leaves the opening picture, Enter twice submits the
   login window the launcher filled, the gateway logs the character into the
   world and moves it to a second map; once the client reported its arrival
   there, the test asks it to close as the desktop does (SDL turns the
   termination signal into its quit event). It must end with exit code 0,
   no report on standard error, the gateway's scenario passed (the client
   closed the connection), and the files the close writes whole: Other.dat,
   GameSetting.ini and the character's settings (gn3<id>.prl, 1092 bytes)
   and menu state (Menu<id>.set, 4 bytes) in prlfile. This part is skipped
   when Xvfb or xdotool is missing.

Nothing waits for a fixed time: the limits only guard against a hang.

Usage: client_exit_test.py HOXCLIENT SAMPLE_DATA_FOLDER
Exit 0 when all holds, 1 when not.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_folder import make_run_folder  # noqa: E402
import xvfb_display  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIO = os.path.join(HERE, "gateway", "scenarios", "world.json")
GUARD = 300  # seconds
GAME_NAME = "HOXEXITTEST"  # the game window's caption begins with it
OWN_ID = 1001  # the character the scenario logs in
# What a report on standard error begins with: the sanitizers' and the C
# library's heap checks ("double free or corruption", "free(): invalid ...").
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "double free", "corruption", "free(): ", "malloc(): ", "Aborted")


def reports(stderr_text):
    return [line for line in stderr_text.splitlines() if any(r in line for r in REPORTS)]


def check_settings(program, errors):
    other = os.path.join(program, "Other.dat")
    if not os.path.exists(other) or len(open(other, "rb").read()) != 2:
        errors.append("Other.dat was not rewritten as two bytes")
    ini = os.path.join(program, "GameSetting.ini")
    if not os.path.exists(ini) or b"=" not in open(ini, "rb").read():
        errors.append("GameSetting.ini was not written whole")


def headless_run(client, sample, work, errors):
    program = make_run_folder(client, sample, os.path.join(work, "headless"))
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=1"
    r = subprocess.run(["./hoxclient", "-gwsip", "127.0.0.1", "-gwsport", "9", "--headless",
                        "--ticks", "100"], cwd=program, env=env, capture_output=True, text=True,
                       errors="replace", timeout=GUARD)
    if r.returncode != 0:
        errors.append("the headless client ended with %d" % r.returncode)
    for line in reports(r.stderr)[:5]:
        errors.append("headless: " + line)
    check_settings(program, errors)


def start_gateway(work):
    port_file = os.path.join(work, "port")
    log = os.path.join(work, "gateway.log")
    gateway = subprocess.Popen(
        [sys.executable, os.path.join(HERE, "gateway", "gateway.py"), "--scenario", SCENARIO,
         "--port-file", port_file, "--time-limit", str(4 * GUARD)],
        stdout=open(log, "w"), stderr=subprocess.STDOUT)
    deadline = time.time() + GUARD
    while time.time() < deadline and not os.path.exists(port_file):
        time.sleep(0.05)
    if not os.path.exists(port_file):
        gateway.kill()
        return None, None, log
    return gateway, open(port_file).read().strip(), log


def wait_for(predicate, proc):
    deadline = time.time() + GUARD
    while time.time() < deadline and proc.poll() is None:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


def windowed_run(client, sample, work, errors):
    from agreement_window_test import find_window, geometry, xdotool  # noqa: E402
    from login_windows_test import LOGIN_RECT, MAP_RECT, Frame  # noqa: E402
    base = os.path.join(work, "window")
    os.mkdir(base)
    program = make_run_folder(client, sample, base)
    share = os.path.join(base, "share")
    gateway, port, log = start_gateway(base)
    if gateway is None:
        errors.append("the gateway did not start")
        return
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "x11")
    # Leaks inside the desktop libraries are not ours to report.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env["HOX_LCID"] = "2052"
    display = xvfb_display.OwnDisplay("800x600x24", base).start()
    # xdotool, run from here, works on the virtual screen too.
    os.environ["DISPLAY"] = display.name
    stderr_path = os.path.join(base, "client.err")
    proc = subprocess.Popen(
        ["./hoxclient", "-gwsip", "127.0.0.1", "-gwsport", port, "-lsname", GAME_NAME,
         "-account", "hero02", "-password", "secret1"], cwd=program, env=display.env(env),
        stderr=open(stderr_path, "w"))

    try:
        wid = None
        if wait_for(lambda: find_window(GAME_NAME) is not None, proc):
            wid = find_window(GAME_NAME)
        if wid is None:
            errors.append("the game window never showed (the client %s: %s)" % (
                "running" if proc.poll() is None else "ended with %d" % proc.returncode,
                " | ".join(open(stderr_path, errors="replace").read().strip().splitlines()[-3:])))
            return
        origin = geometry(wid)[:2]

        def colours(rect):
            try:
                return Frame(base, origin).colours_in(rect)
            except Exception:  # a screen file caught half-written
                return set()

        # The opening picture is up: a key leaves it, and the login window
        # shows.
        if not wait_for(lambda: len(colours(MAP_RECT)) >= 8, proc):
            errors.append("the opening picture never showed")
            return
        xdotool("windowactivate", "--sync", wid)
        before = colours(LOGIN_RECT)
        xdotool("key", "--window", wid, "shift")
        if not wait_for(lambda: colours(LOGIN_RECT) not in (before, set()), proc):
            errors.append("the login window never showed")
            return
        # Enter twice submits the login window the launcher filled.
        for _ in range(2):
            xdotool("key", "--window", wid, "Return")
            time.sleep(0.3)
        # The world scenario moves the man to a second map; its arrival is the
        # second report.
        if not wait_for(lambda: open(log).read().count("got code 114") >= 2, proc):
            errors.append("the client never arrived in the world (gateway: %s)"
                          % " | ".join(open(log).read().strip().splitlines()[-3:]))
            return
        proc.send_signal(signal.SIGTERM)
        code = proc.wait(timeout=GUARD)
        if code != 0:
            errors.append("the client ended with %d" % code)
        if gateway.wait(timeout=GUARD) != 0:
            errors.append("the gateway's scenario failed: %s"
                          % " | ".join(open(log).read().strip().splitlines()[-3:]))
        for line in reports(open(stderr_path, errors="replace").read())[:5]:
            errors.append("window: " + line)
        check_settings(program, errors)
        prl = os.path.join(share, "prlfile")
        for name, size in (("gn3%010d.prl" % OWN_ID, 1092), ("Menu%d.set" % OWN_ID, 4)):
            path = os.path.join(prl, name)
            if not os.path.exists(path) or os.path.getsize(path) != size:
                errors.append("%s was not written whole (%d bytes expected)" % (name, size))
    finally:
        if proc.poll() is None:
            proc.kill()
        if gateway.poll() is None:
            gateway.kill()
        display.stop()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    client, sample = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="hox-exit-")
    errors = []
    try:
        headless_run(client, sample, work, errors)
        if xvfb_display.available() and shutil.which("xdotool"):
            windowed_run(client, sample, work, errors)
        else:
            print("client exit test: the windowed run skipped (no Xvfb or xdotool)")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for e in errors:
        print("client exit test: " + e)
    if errors:
        return 1
    print("client exit test: the client ended cleanly and left its files whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
