"""README's example of the module does what README says: run in a folder
of its own, it prints what README shows."""

import subprocess
import sys

from conftest import DS1TOOL, runexample


def test_the_example_prints_what_readme_shows(tmp_path):
    printed, shown = runexample(sys.executable, tmp_path)
    assert printed == shown
    # "ds1tool show maps/field.ds1 shows the room"
    shown = subprocess.run([DS1TOOL, "show", tmp_path / "maps" / "field.ds1"], capture_output=True, text=True).stdout
    wall, floor = "  " + "A" * 10 + " " * 20, "  A" + "°" * 8 + "A" + " " * 20
    assert shown.splitlines()[4:10] == [wall] + [floor] * 4 + [wall]
