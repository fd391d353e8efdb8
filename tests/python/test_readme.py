"""The manual's examples of the module do what the manual says: the folder
of two maps, run in a folder of its own, prints what the page shows, and so
does the page's first example on the sample."""

import re
import subprocess
import sys

from conftest import DS1TOOL, SOURCE, runexample


def test_the_example_prints_what_the_manual_shows(tmp_path):
    printed, shown = runexample(sys.executable, tmp_path)
    assert printed == shown
    # "ds1tool show maps/field.ds1 shows the room"
    shown = subprocess.run([DS1TOOL, "show", tmp_path / "maps" / "field.ds1"], capture_output=True, text=True).stdout
    wall, floor = "  " + "A" * 10 + " " * 20, "  A" + "°" * 8 + "A" + " " * 20
    assert shown.splitlines()[4:10] == [wall] + [floor] * 4 + [wall]


def test_the_first_example_prints_what_its_comment_says():
    page = (SOURCE / "docs" / "python.md").read_text()
    script = re.search(r"```python\n(.*?)```", page, re.S).group(1)
    said = re.search(r"#\s*(.*)\n", script).group(1)
    run = subprocess.run([sys.executable, "-c", script], cwd=SOURCE, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip() == said
