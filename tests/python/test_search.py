"""Cells found, counted, replaced and counted by their values, and maps
drawn: what ds1tool find, replace, stats and render give, with patterns
written as ds1tool and the dialogs take them."""

import numpy
import pytest

import ds1grid
from conftest import SAMPLE, ds1tool, toolerror

# (the pattern as ds1tool takes it, the same as a sequence)
PATTERNS = [
    ("*,*,*,*", (None, None, None, None)),
    ("152,*,*,*", (152, "*", None, "*")),
    ("0-200, 11 ,12-12,*", ("0-200", 11, " 12 - 12 ", None)),
    ("255,255,255,255", (255,) * 4),
]


@pytest.mark.parametrize("text,fields", PATTERNS)
@pytest.mark.parametrize("map", [None, 1, 5])
def test_find_and_count_are_ds1tool_find(text, fields, map):
    doc = ds1grid.load(SAMPLE)
    args = ["--map", map] if map else []
    lines = ds1tool("find", SAMPLE, "--props", text, *args, ok=False).stdout.decode().splitlines()
    expect = [tuple(int(v) for v in line.split("\t")[:3]) for line in lines]
    assert doc.find(text, map) == doc.find(fields, map=map) == expect
    assert doc.count(text, map) == doc.count(fields, map=map) == len(expect)
    assert doc.count(text) == int(ds1tool("find", SAMPLE, "--props", text, "--count", ok=False).stdout)


@pytest.mark.parametrize("text,replacement,map", [
    ("152,*,*,*", "7,*,*,1", None),
    ("*,*,*,*", "0,0,0,0", 2),
    ("0,0,0,0", "0,*,*,*", None),  # matches that stay as they were are not counted
])
def test_replace_is_ds1tool_replace(sample, tmp_path, text, replacement, map):
    doc = ds1grid.load(sample)
    args = ["--map", map] if map else []
    run = ds1tool("replace", sample, tmp_path / "tool.ds1", "--props", text, "--with", replacement, *args)
    fields = [None if f == "*" else int(f) for f in replacement.split(",")]
    assert doc.replace(text, fields, map=map) == int(run.stdout)
    doc.save(tmp_path / "module.ds1")
    assert (tmp_path / "module.ds1").read_bytes() == (tmp_path / "tool.ds1").read_bytes()


@pytest.mark.parametrize("prop", [None, 1, 4])
def test_census_is_ds1tool_stats(prop):
    # the same cells and counts, most frequent first as ds1tool lists them
    # once sorted so
    doc = ds1grid.load(SAMPLE)
    for map in range(1, len(doc) + 1):
        args = ["--prop", prop] if prop else []
        lines = ds1tool("stats", SAMPLE, "--map", map, *args).stdout.decode().splitlines()
        expect = [(int(v) if prop else tuple(bytes.fromhex(v)), int(n)) for n, v in (line.split("\t") for line in lines)]
        cells, counts = doc.census(map, prop)
        order = numpy.argsort(-counts, kind="stable")
        assert [(int(c) if prop else tuple(c), n) for c, n in zip(cells[order], counts[order])] == expect
    assert doc.census(1)[1].sum() == doc.columns * doc.rows


@pytest.mark.parametrize("pattern", ["1,2,x", "1,2,3", "1,2,3,4,5", "5-3,*,*,*", "", "300,*,*,*"])
def test_a_pattern_that_cannot_be_read(pattern):
    doc = ds1grid.load(SAMPLE)
    message = toolerror("find", SAMPLE, "--props", pattern).removeprefix("--props: ")
    for given in (pattern, pattern.split(",")):
        for call in (doc.find, doc.count, lambda p: doc.replace(p, "*,*,*,*")):
            with pytest.raises(ds1grid.BadValueError) as raised:
                call(given)
            assert str(raised.value) == message + "."
    assert doc.count("*,*,*,*") == 800


def test_a_replacement_that_cannot_be_read():
    doc = ds1grid.load(SAMPLE)
    with pytest.raises(ds1grid.BadValueError, match=r"^Props 2: '0-3' is not \* or a number from 0 to 255\.$"):
        doc.replace("*,*,*,*", "*,0-3,*,*")
    for wrong in (b"1,2,3,4", 5, [1.5, 2, 3, 4]):
        with pytest.raises(TypeError):
            doc.count(wrong)


def test_the_map_and_prop_arguments_are_checked():
    doc = ds1grid.load(SAMPLE)
    for call in (lambda: doc.find("*,*,*,*", 6), lambda: doc.replace("*,*,*,*", "1,*,*,*", 0),
                 lambda: doc.census(6), lambda: doc.render(9)):
        with pytest.raises(ds1grid.BadValueError, match=r"^map must be a whole number from 1 to 5\.$"):
            call()
    with pytest.raises(ds1grid.BadValueError, match=r"^prop must be a whole number from 1 to 4\.$"):
        doc.census(1, 5)
    for call in (lambda: doc.render(1, 33), lambda: doc.image(1, 0)):
        with pytest.raises(ds1grid.BadValueError, match=r"^cell must be a whole number from 1 to 32\.$"):
            call()
    assert doc.count("*,*,*,*") == 800


@pytest.mark.parametrize("map,cell", [(1, 4), (None, 1), (3, 32)])
def test_render_is_ds1tool_render(tmp_path, map, cell):
    png = ds1grid.load(SAMPLE).render(map, cell=cell)
    ds1tool("render", SAMPLE, tmp_path / "tool.png", "--map", map or "all", "--cell", cell)
    assert png == (tmp_path / "tool.png").read_bytes()
    assert png.startswith(b"\x89PNG\r\n\x1a\n")


def test_a_picture_too_large_to_make():
    doc = ds1grid.new(256, 256, objmaps=9, floormaps=1)
    # in the module's own words, not ds1tool's options
    for call in (lambda: doc.render(None, 32), lambda: doc.image(None, 32)):
        with pytest.raises(ds1grid.BadValueError, match=r"more than 2 GB; take a smaller cell or one map\.$"):
            call()
