"""The types that checkers see: the package ds1grid is typed (PEP 561: its
stub and py.typed beside the module), mypy checks a script that uses it
with --strict and finds in it the faults it should, and stubtest finds the
stub true to the module as built. pyright too, where it is installed."""

import os
import shutil
import subprocess
import sys
import textwrap

import pytest

import ds1grid

# A script that uses every part of the module, as a user writes it.
SCRIPT = textwrap.dedent("""
    import copy
    import pickle

    import numpy
    import numpy.typing

    import ds1grid

    doc: ds1grid.Document = ds1grid.load("town.ds1")
    doc = ds1grid.new(8, 8, objmaps=1) if doc.columns > 9 else copy.deepcopy(doc)
    doc = pickle.loads(pickle.dumps(doc))
    cells: numpy.typing.NDArray[numpy.uint8] = doc.cells
    words = doc.map(1).view(numpy.uint32)[..., 0]
    count: int = doc.count("152,*,*,*") + doc.replace((152, None, "0-3", None), "*,7,*,*", map=1)
    for map, x, y in doc.find("7,*,*,*"):
        print(map + x + y)
    places: numpy.typing.NDArray[numpy.int64] = doc.find("7,*,*,*", 1, as_array=True)
    mask: numpy.typing.NDArray[numpy.bool_] = doc.match("7,*,*,*")
    values, counts = doc.census(None, prop=1)
    picture: bytes = doc.render(1, cell=8)
    pixels = doc.image()
    doc.filetype, doc.act = 3, 4
    doc.names = [b"floor", b"wall"]
    doc.endpart = bytes(4)
    doc.resize(9, 9, dx=1)
    doc.setmaps(0, 1, [1, 0])
    with doc.lock() as held:
        held.save("town.ds1")
    try:
        ds1grid.frombytes(doc.tobytes()).save(b"out.ds1")
    except ds1grid.FileNotFoundError as e:
        print(e.errno, e.strerror, e.filename, e.code, e.message)
    except ds1grid.Error as e:
        print(e.code)
    text: list[str] = doc.summary()
    ds1grid.build(doc.dump())
    print(ds1grid.__version__, count, places, mask, values, counts, picture, pixels, words, cells, text)
""")

# Faults that mypy must find in it, each on its own line.
FAULTS = textwrap.dedent("""
    import ds1grid

    doc = ds1grid.load("town.ds1")
    doc.columns = 5
    doc.filetype = "3"
    doc.count(5)
    name: str = doc.names[0]
    doc.census(map="1")
    doc.render(cell=2.5)
    ds1grid.load(7)
""")


def checked(tmp_path, text, *options):
    (tmp_path / "script.py").write_text(text)
    return subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental", *options, "script.py"],
                          cwd=tmp_path, capture_output=True, text=True)


def test_the_package_is_typed():
    folder = os.path.dirname(ds1grid.__file__)
    assert os.path.isfile(os.path.join(folder, "py.typed")) and os.path.isfile(os.path.join(folder, "__init__.pyi"))


def test_mypy_checks_a_script_that_uses_the_module(tmp_path):
    run = checked(tmp_path, SCRIPT)
    assert run.returncode == 0, run.stdout + run.stderr
    run = checked(tmp_path, FAULTS)
    lines = [line for line in run.stdout.splitlines() if ": error:" in line]
    assert {int(line.split(":")[1]) for line in lines} == {5, 6, 7, 8, 9, 10, 11}, run.stdout


def test_stubtest_finds_the_stub_true_to_the_module(tmp_path):
    run = subprocess.run([sys.executable, "-m", "mypy.stubtest", "ds1grid"], cwd=tmp_path, capture_output=True,
                         text=True)
    assert run.returncode == 0, run.stdout + run.stderr


def test_pyright_checks_it_too(tmp_path):
    pyright = shutil.which("pyright")
    if not pyright:
        pytest.skip("pyright is not installed (Debian has no package of it)")
    (tmp_path / "script.py").write_text(SCRIPT)
    run = subprocess.run([pyright, "script.py"], cwd=tmp_path, capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
