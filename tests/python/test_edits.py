"""The document as a whole changed from a script: the header, the tile
names, the end part, the size and the maps, each as ds1tool changes them,
and every value refused with its message, changing nothing."""

import re

import numpy
import pytest

import ds1grid
from conftest import SAMPLE, ds1tool


def saved(doc, tmp_path, name="module.ds1"):
    doc.save(tmp_path / name)
    return (tmp_path / name).read_bytes()


def test_the_header_fields(sample, tmp_path):
    doc = ds1grid.load(sample)
    assert (doc.filetype, doc.act, doc.columns, doc.rows, doc.objmaps, doc.floormaps, len(doc)) == (18, 2, 16, 10, 1,
                                                                                                      2, 5)
    doc.filetype, doc.act = 200, numpy.uint8(9)
    ds1tool("header", sample, tmp_path / "tool.ds1", "--type", 200, "--act", 9)
    assert saved(doc, tmp_path) == (tmp_path / "tool.ds1").read_bytes()
    for field in ("columns", "rows", "objmaps", "floormaps"):
        with pytest.raises(AttributeError):
            setattr(doc, field, 1)


@pytest.mark.parametrize("field,value,message", [
    ("filetype", 256, "filetype must be a whole number from 0 to 255."),
    ("act", -1, "act must be a whole number from 0 to 255."),
    ("act", 2**64, "act must be a whole number from 0 to 255."),
])
def test_a_header_value_out_of_range(sample, field, value, message):
    doc = ds1grid.load(sample)
    with pytest.raises(ds1grid.BadValueError, match="^" + re.escape(message) + "$"):
        setattr(doc, field, value)
    assert (doc.filetype, doc.act) == (18, 2)
    # Python's own error for a value of the wrong type, naming the attribute
    for wrong, kind in (("3", "str"), (7.0, "float"), (None, "NoneType")):
        with pytest.raises(TypeError, match=f"^{field} must be an int, not {kind}$"):
            setattr(doc, field, wrong)


def test_the_tile_names(sample, tmp_path):
    doc = ds1grid.load(sample)
    assert doc.names == [b"floor", b"wall", b"Stra\xdfe"]
    doc.names = [b"\x80\xff", "Straße", "", b"wall"]
    assert doc.names == [b"\x80\xff", b"Stra\xdfe", b"", b"wall"]
    ds1tool("names", sample, tmp_path / "tool.ds1", "€ÿ", "Straße", "", "wall")
    assert saved(doc, tmp_path) == (tmp_path / "tool.ds1").read_bytes()
    doc.names = ()
    assert doc.summary()[4] == "Tilesnum: 0"


@pytest.mark.parametrize("names,message", [
    ([b"n"] * 21, "Tile names: 21 names, more than 20."),
    (["a", b"b\0c"], "Tile names: name 2: holds a zero byte."),
    (["a", "b", "Ā"], "Tile names: name 3: character 'Ā' (U+0100) is not in Windows-1252."),
    (["\udcff"], "Tile names: name 1: not UTF-8 text."),
])
def test_names_that_cannot_be_stored(sample, names, message):
    doc = ds1grid.load(sample)
    with pytest.raises(ds1grid.BadValueError) as raised:
        doc.names = names
    assert str(raised.value) == message
    assert len(doc.names) == 3
    with pytest.raises(TypeError, match="^names must be a sequence of bytes or str, not str$"):
        doc.names = "floor"


def test_the_end_part(sample, tmp_path):
    doc = ds1grid.load(sample)
    assert doc.endpart == SAMPLE.read_bytes()[-64:]
    for end in (b"\x07", bytearray(b"abc"), memoryview(b"\0" * 655350), [1, 2, 3], numpy.arange(5, dtype=numpy.uint8)):
        doc.endpart = end
        assert saved(doc, tmp_path).endswith(bytes(end))
        assert doc.endpart == bytes(end)
    for end in (b"", bytes(655351)):
        with pytest.raises(ds1grid.BadValueError, match=r"^endpart must hold from 1 to 655350 bytes\.$"):
            doc.endpart = end
    # as bytes() refuses them: a byte out of range a ValueError, text a TypeError
    for end, kind in (([256], ValueError), ([1, -1], ValueError), ("abc", TypeError), (3.5, TypeError)):
        with pytest.raises(kind):
            doc.endpart = end
    with pytest.raises(ValueError, match=r"^bytes must be in range\(0, 256\)$"):
        doc.endpart = [256]
    with pytest.raises(TypeError, match="^endpart must be bytes, .*, not str$"):
        doc.endpart = "abc"
    assert doc.endpart == bytes(range(5))


@pytest.mark.parametrize("size,offset", [((16, 10), (3, -2)), ((1, 1), (0, 0)), ((256, 3), (-255, 255))])
def test_resize_is_ds1tool_resize(sample, tmp_path, size, offset):
    doc = ds1grid.load(sample)
    doc.resize(*size, *offset)
    ds1tool("resize", sample, tmp_path / "tool.ds1", "--size", "%d,%d" % size, "--offset", "%d,%d" % offset)
    assert saved(doc, tmp_path) == (tmp_path / "tool.ds1").read_bytes()
    assert (doc.columns, doc.rows) == size


@pytest.mark.parametrize("args,message", [
    ((0, 5), "columns must be a whole number from 1 to 256."),
    ((5, 300), "rows must be a whole number from 1 to 256."),
    ((5, 5, 256, 0), "dx must be a whole number from -255 to 255."),
    ((5, 5, 0, -256), "dy must be a whole number from -255 to 255."),
])
def test_a_size_out_of_range(sample, args, message):
    doc = ds1grid.load(sample)
    before = doc.cells.copy()
    with pytest.raises(ds1grid.BadValueError, match="^" + re.escape(message) + "$"):
        doc.resize(*args)
    assert numpy.array_equal(doc.cells, before)


@pytest.mark.parametrize("counts,order", [((1, 2), [5, 4, 3, 2, 1]), ((0, 3), [1, 0, 1, 3]), ((3, 0), None),
                                          ((0, 0), None), ((0, 0), [4])])
def test_setmaps_is_ds1tool_maps(sample, tmp_path, counts, order):
    doc = ds1grid.load(sample)
    doc.setmaps(*counts, order)
    args = ["--order", ",".join(map(str, order))] if order else []
    ds1tool("maps", sample, tmp_path / "tool.ds1", "--maps", "%d,%d" % counts, *args)
    assert saved(doc, tmp_path) == (tmp_path / "tool.ds1").read_bytes()
    assert (doc.objmaps, doc.floormaps, len(doc)) == (*counts, 2 * counts[0] + counts[1] + 1)


@pytest.mark.parametrize("args,message", [
    ((10, 0), "objmaps must be a whole number from 0 to 9."),
    ((9, 2), "objmaps and floormaps make 2 x 9 + 2 + 1 = 21 maps, more than 20."),
    ((1, 0, [1, 2]), "order must list 3 numbers from 0 to 5."),
    ((1, 0, [1, 2, 6]), "order must list 3 numbers from 0 to 5."),
    ((1, 0, [1, 2, -1]), "order must list 3 numbers from 0 to 5."),
])
def test_maps_that_cannot_be(sample, args, message):
    doc = ds1grid.load(sample)
    with pytest.raises(ds1grid.BadValueError, match="^" + re.escape(message) + "$"):
        doc.setmaps(*args)
    assert len(doc) == 5
