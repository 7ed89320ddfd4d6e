"""The client's run folder for a test: a program folder holding a copy of the
client, beside a "share" data folder that mirrors the sample data.

The data folder's folders are made afresh and only its files are links: the
client creates files that are missing (an empty archive, a settings file),
and those must land in the test's own folder, never in the build's sample
data that other tests read at the same time.
"""
import os
import shutil


def mirror_sample(sample, share):
    """Makes share a tree of real folders whose files link to sample's."""
    for here, folders, files in os.walk(sample):
        target = os.path.join(share, os.path.relpath(here, sample))
        os.makedirs(target, exist_ok=True)
        for name in files:
            os.symlink(os.path.join(here, name), os.path.join(target, name))


def make_run_folder(client, sample, work, backpic=True):
    """Lays out work/rorov (the client, and the login background unless
    backpic is false) beside work/share (the mirrored sample data); the
    program folder's path."""
    program = os.path.join(work, "rorov")
    os.makedirs(program)
    mirror_sample(sample, os.path.join(work, "share"))
    picture = os.path.join(sample, "backpic.jpg")
    if backpic and os.path.exists(picture):
        os.symlink(picture, os.path.join(program, "backpic.jpg"))
    shutil.copy(client, os.path.join(program, "hoxclient"))
    return program
