"""The manual's example of the module does what the manual says: run in a
folder of its own, it prints what the page shows."""

import os
import re
import subprocess
import sys

from conftest import DS1TOOL, SOURCE


def test_the_example_prints_what_the_manual_shows(tmp_path):
    section = (SOURCE / "docs" / "python.md").read_text()
    setup, script, output = re.findall(r"```(?:sh|python|)\n(.*?)```", section, re.S)[:3]
    (tmp_path / "samples").symlink_to(SOURCE / "samples")
    path = os.path.dirname(DS1TOOL) + os.pathsep + os.environ["PATH"]
    subprocess.run(["sh", "-ec", setup], cwd=tmp_path, env={**os.environ, "PATH": path}, check=True)
    run = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout == output
    # "ds1tool show maps/field.ds1 shows the room"
    shown = subprocess.run([DS1TOOL, "show", tmp_path / "maps" / "field.ds1"], capture_output=True, text=True).stdout
    wall, floor = "  " + "A" * 10 + " " * 20, "  A" + "°" * 8 + "A" + " " * 20
    assert shown.splitlines()[4:10] == [wall] + [floor] * 4 + [wall]
