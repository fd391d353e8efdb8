"""What the tests of the Python module ds1grid share: the sample, ds1tool to
compare with, and map files made in the test.

ctest runs them against the module it built (PYTHONPATH), with DS1TOOL and
DS1_SOURCE in the environment."""

import os
import pathlib
import re
import struct
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ["DS1_SOURCE"])
SAMPLE = SOURCE / "samples" / "sample.ds1"
DS1TOOL = os.environ["DS1TOOL"]


def pythonexample():
    """The manual's example of the module (docs/python.md): the shell lines
    that make its maps, the script, and what the script prints."""
    page = (SOURCE / "docs" / "python.md").read_text()
    section = page[page.index("For example, with a folder of two maps,"):]
    return re.findall(r"```(?:sh|python|)\n(.*?)```", section, re.S)[:3]


def runexample(python, folder, env=None):
    """The manual's example run by python in folder (which it fills) as the
    manual says; what it printed, and what the manual shows."""
    setup, script, output = pythonexample()
    (folder / "samples").symlink_to(SOURCE / "samples")
    env = dict(env or os.environ)
    env["PATH"] = os.path.dirname(DS1TOOL) + os.pathsep + env["PATH"]
    subprocess.run(["sh", "-ec", setup], cwd=folder, env=env, check=True)
    run = subprocess.run([python, "-c", script], cwd=folder, env=env, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    return run.stdout, output


def ds1file(*, filetype=0, columns=1, rows=1, act=0, names=(), objmaps=0, floormaps=0, cell=None,
            end=b"\0", words=None):
    """The bytes of a map file. cell(L, x, y) gives a cell's four bytes (0 0
    0 0 without it); words replaces the six header words and the two map
    counts as they are written (to write what the header fields can't)."""
    maps = 2 * objmaps + floormaps + 1
    head = words or (filetype, columns - 1, rows - 1, act, 0, len(names), objmaps, floormaps)
    out = bytearray(struct.pack("<6I", *head[:6]))
    for name in names:
        out += name + b"\0"
    out += struct.pack("<2I", *head[6:])
    for L in range(1, maps + 1):
        for y in range(rows):
            for x in range(columns):
                out += bytes(cell(L, x, y)) if cell else bytes(4)
    return bytes(out + end)


def pattern(L, x, y):
    """A cell of its own for every place of every map."""
    return (L * 7 + x) % 256, y % 256, (x * y) % 256, L


def ds1tool(*args, ok=True):
    """ds1tool run with the arguments; its exit code 0 when ok."""
    run = subprocess.run([DS1TOOL, *map(str, args)], capture_output=True)
    if ok:
        assert run.returncode == 0, run.stderr.decode()
    return run


def toolerror(*args):
    """What ds1tool says when it fails: its first line without "ds1tool: "."""
    run = ds1tool(*args, ok=False)
    assert run.returncode != 0
    return run.stderr.decode().splitlines()[0].removeprefix("ds1tool: ")


@pytest.fixture
def sample(tmp_path):
    """A copy of the sample, to change."""
    path = tmp_path / "sample.ds1"
    path.write_bytes(SAMPLE.read_bytes())
    return path
