"""The cells as NumPy arrays: views of the document's own bytes, written
through and saved, and what becomes of a view when the maps change."""

import numpy
import pytest

import ds1grid
from conftest import ds1file, pattern

COLUMNS, ROWS, MAPS = 5, 3, 4
# 1 object map and 1 floor map: 4 maps; after the names, the maps at offset 36
FILE = ds1file(filetype=3, columns=COLUMNS, rows=ROWS, names=(b"ab",), objmaps=1, floormaps=1, cell=pattern,
               end=b"\x09end")
MAPSAT = 24 + 3 + 8


@pytest.fixture
def path(tmp_path):
    p = tmp_path / "cells.ds1"
    p.write_bytes(FILE)
    return p


def test_cells_are_the_file_bytes_without_a_copy(path):
    doc = ds1grid.load(path)
    cells = doc.cells
    assert (cells.shape, cells.dtype, cells.flags.writeable) == ((MAPS, ROWS, COLUMNS, 4), numpy.uint8, True)
    mapbytes = numpy.frombuffer(FILE, numpy.uint8, MAPS * ROWS * COLUMNS * 4, MAPSAT)
    assert numpy.array_equal(cells.reshape(-1), mapbytes)
    assert tuple(cells[2, 1, 4]) == pattern(3, 4, 1)  # map 3, row y = 1, column x = 4
    assert numpy.shares_memory(cells, doc.cells)
    for n in range(1, MAPS + 1):
        assert numpy.shares_memory(doc.map(n), cells[n - 1])
        assert numpy.array_equal(doc.map(n), cells[n - 1])


def test_writes_through_a_view_are_saved(path, tmp_path):
    doc = ds1grid.load(path)
    doc.map(2)[1, 0:3] = (152, 0, 0, 0)  # row 1, columns 0 to 2
    doc.cells[3, ..., 3] = 99  # property 4 of every cell of map 4
    doc.save(tmp_path / "out.ds1")
    expect = bytearray(FILE)
    for x in range(3):
        at = MAPSAT + ((1 * ROWS + 1) * COLUMNS + x) * 4
        expect[at:at + 4] = bytes((152, 0, 0, 0))
    for i in range(ROWS * COLUMNS):
        expect[MAPSAT + (3 * ROWS * COLUMNS + i) * 4 + 3] = 99
    assert (tmp_path / "out.ds1").read_bytes() == expect
    assert doc.count("152,0,0,0") == 3 and doc.count("*,*,*,99", map=4) == ROWS * COLUMNS


def test_changes_other_than_the_shape_keep_views_live(path):
    doc = ds1grid.load(path)
    view = doc.map(1)
    doc.replace("*,*,*,*", "1,2,3,4", map=1)
    doc.names = [b"x", b"y"]
    doc.endpart = b"\1"
    doc.filetype, doc.act = 7, 8
    assert (view == (1, 2, 3, 4)).all()
    view[0, 0] = (5, 6, 7, 8)
    assert doc.find("5,6,7,8") == [(1, 0, 0)]


# One rule whatever the sizes: resize and setmaps always give the cells new
# storage, so every view made before is detached, also where the size and
# the maps come out as they were.
@pytest.mark.parametrize("change", [
    lambda doc: doc.resize(2, 9, 1, 0),
    lambda doc: doc.setmaps(0, 2, [4, 0, 1]),
    lambda doc: doc.setmaps(0, 0),
    lambda doc: doc.resize(COLUMNS, ROWS),
    lambda doc: doc.resize(COLUMNS, ROWS, 1, 0),
    lambda doc: doc.setmaps(1, 1),
    lambda doc: doc.setmaps(1, 1, [1, 2, 3, 4]),
], ids=["smaller", "other maps", "fewer maps", "the same size", "the same size moved", "the same maps",
        "the same maps in order"])
def test_a_view_made_before_the_maps_change_keeps_the_old_cells(path, change):
    doc = ds1grid.load(path)
    cells, map1 = doc.cells, doc.map(1)
    old = cells.copy()
    change(doc)
    # the old view still reads and writes the cells as they were, which the
    # document no longer holds
    assert numpy.array_equal(cells, old) and numpy.shares_memory(map1, cells)
    cells[...] = 200
    assert (map1 == 200).all()
    assert doc.count("200,*,*,*") == 0
    # a fresh view shows the document
    assert doc.cells.shape == (len(doc), doc.rows, doc.columns, 4)
    assert not numpy.shares_memory(doc.cells, cells)
    del cells, map1  # the old cells go with the last view of them


def test_resized_cells_move_with_the_offset(path):
    doc = ds1grid.load(path)
    old = doc.cells.copy()
    doc.resize(COLUMNS + 2, ROWS, 2, -1)
    assert numpy.array_equal(doc.cells[:, : ROWS - 1, 2:], old[:, 1:, :])
    assert (doc.cells[:, :, :2] == 0).all() and (doc.cells[:, ROWS - 1] == 0).all()


def test_a_map_out_of_range_is_refused(path):
    doc = ds1grid.load(path)
    for n in (0, MAPS + 1, -1, 2**80):
        with pytest.raises(ds1grid.BadValueError) as raised:
            doc.map(n)
        assert str(raised.value) == "map must be a whole number from 1 to 4."
    assert doc.map(numpy.int64(2)).shape == (ROWS, COLUMNS, 4)
    with pytest.raises(TypeError):
        doc.map(1.0)


def test_a_full_capacity_document():
    doc = ds1grid.new(256, 256, objmaps=9, floormaps=1)
    assert doc.cells.shape == (20, 256, 256, 4)
    doc.cells[19, 255, 255] = (1, 2, 3, 4)
    assert doc.find("1,2,3,4") == [(20, 255, 255)]
    assert int(doc.cells.sum(dtype=numpy.uint64)) == 10
