#!/usr/bin/env python3
"""The client's command line from a terminal: --help and --version print and
end with 0 before anything starts (no data folder, no display is there to
start with); an argument that no option takes, on a command line that names
no gateway, ends the program with an error naming it.

Usage: client_options_test.py HOXCLIENT
"""
import os
import subprocess
import sys
import tempfile


def run(client, *args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    with tempfile.TemporaryDirectory() as empty:
        return subprocess.run([os.path.abspath(client)] + list(args), cwd=empty, env=env,
                              capture_output=True, text=True, timeout=120)


def main():
    client = sys.argv[1]
    failures = []
    done = run(client, "--help")
    for option in ("-gwsip HOST", "-gwsport PORT", "-account", "-password", "-lsname", "-gwsname",
                   "-showcontract", "--headless", "--version"):
        if option not in done.stdout:
            failures.append("--help does not name %s" % option)
    if done.returncode != 0 or done.stderr.strip():
        failures.append("--help: exit %d, %r" % (done.returncode, done.stderr))
    done = run(client, "--version")
    if done.returncode != 0 or not done.stdout.startswith("hoxclient ") or not done.stdout.strip()[10:]:
        failures.append("--version: exit %d, %r %r" % (done.returncode, done.stdout, done.stderr))
    done = run(client, "-account", "a", "--hepl")
    if done.returncode != 2 or "unknown option --hepl" not in done.stderr:
        failures.append("an unknown option: exit %d, %r" % (done.returncode, done.stderr))
    for failure in failures:
        print("client options test: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
