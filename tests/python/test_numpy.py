"""The answers shaped as NumPy users expect them, each against the same
computation in NumPy on random maps: census as numpy.unique gives it,
match as a mask, find as argwhere, image as the picture's pixels; and the
document copied, deep-copied and pickled."""

import copy
import pickle
import zlib

import numpy
import pytest

import ds1grid
from conftest import SAMPLE

SHAPES = [(1, 1, 0, 0), (7, 3, 1, 0), (256, 256, 0, 0), (30, 20, 2, 5)]
PATTERNS = ["*,*,*,*", "3,*,*,*", "0-3,*,2,*", (1, None, None, "2-200"), "*,0,0,0", "255,255,255,255"]


def randomdoc(columns, rows, objmaps, floormaps, seed):
    """A document whose cells are drawn from few values in each byte, so
    that patterns find some of them and cells repeat."""
    doc = ds1grid.new(columns, rows, objmaps, floormaps)
    rng = numpy.random.default_rng(seed)
    doc.cells[...] = rng.integers(0, 4, doc.cells.shape, dtype=numpy.uint8) * rng.integers(1, 3, 4, dtype=numpy.uint8)
    return doc


def numpymask(cells, pattern):
    """The cells that pattern matches, worked out with NumPy alone."""
    fields = pattern.split(",") if isinstance(pattern, str) else ["*" if f is None else str(f) for f in pattern]
    mask = numpy.ones(cells.shape[:-1], bool)
    for k, field in enumerate(fields):
        if field != "*":
            lo, _, hi = field.partition("-")
            mask &= (cells[..., k] >= int(lo)) & (cells[..., k] <= int(hi or lo))
    return mask


@pytest.mark.parametrize("shape", SHAPES)
def test_census_is_numpy_unique(shape):
    doc = randomdoc(*shape, seed=sum(shape))
    for map in (None, *range(1, len(doc) + 1)):
        cells = doc.cells if map is None else doc.map(map)
        got, counts = doc.census(map)
        want, wantcounts = numpy.unique(cells.reshape(-1, 4), axis=0, return_counts=True)
        assert got.dtype == numpy.uint8 and got.shape == (len(want), 4) and counts.dtype == numpy.int64
        assert numpy.array_equal(got, want) and numpy.array_equal(counts, wantcounts)
        for prop in (1, 2, 3, 4):
            values, counts = doc.census(map, prop)
            want, wantcounts = numpy.unique(cells[..., prop - 1], return_counts=True)
            assert values.dtype == numpy.uint8
            assert numpy.array_equal(values, want) and numpy.array_equal(counts, wantcounts)


def test_census_of_distinct_cells():
    # more distinct cells than a census groups: every cell of a map, once
    doc = ds1grid.new(256, 256)
    words = doc.map(1).view(numpy.uint32)[..., 0]
    words[...] = (numpy.random.default_rng(3).permutation(65536).astype(numpy.uint32) * 2654435761).reshape(256, 256)
    cells, counts = doc.census(1)
    assert numpy.array_equal(cells, numpy.unique(doc.map(1).reshape(-1, 4), axis=0)) and (counts == 1).all()


@pytest.mark.parametrize("shape", SHAPES)
@pytest.mark.parametrize("pattern", PATTERNS, ids=str)
def test_match_is_a_mask_and_find_its_places(shape, pattern):
    doc = randomdoc(*shape, seed=len(str(pattern)))
    mask = numpymask(doc.cells, pattern)
    matched = doc.match(pattern)
    assert matched.dtype == bool and matched.shape == doc.cells.shape[:-1]
    assert numpy.array_equal(matched, mask)
    # (map - 1, y, x) as argwhere gives them, in the same order
    places = numpy.argwhere(mask)[:, [0, 2, 1]] + (1, 0, 0)
    found = doc.find(pattern, as_array=True)
    assert found.dtype == numpy.int64 and found.shape == (len(places), 3)
    assert numpy.array_equal(found, places)
    assert [tuple(p) for p in found] == doc.find(pattern)
    assert doc.count(pattern) == mask.sum()
    for n in range(1, len(doc) + 1):
        assert numpy.array_equal(doc.match(pattern, n), mask[n - 1])
        assert numpy.array_equal(doc.find(pattern, n, as_array=True), places[places[:, 0] == n])
        assert doc.count(pattern, n) == mask[n - 1].sum()
    # the mask picks the cells out, and writes them
    doc.cells[doc.match(pattern)] = (9, 9, 9, 9)
    assert doc.count("9,9,9,9") >= mask.sum()


@pytest.mark.parametrize("shape", SHAPES)
def test_replace_is_the_numpy_replace(shape):
    doc = randomdoc(*shape, seed=5)
    cells = doc.cells.copy()
    mask = numpymask(cells, "1-2,*,0,*")
    changed = mask & (cells[..., 1] != 7)
    cells[mask, 1] = 7
    assert doc.replace("1-2,*,0,*", (None, 7, None, None)) == changed.sum()
    assert numpy.array_equal(doc.cells, cells)


def test_an_empty_answer_has_its_shape():
    doc = ds1grid.new(3, 2)
    assert doc.find("9,*,*,*", as_array=True).shape == (0, 3)
    assert doc.match("9,*,*,*", 1).shape == (2, 3) and not doc.match("9,*,*,*").any()
    cells, counts = doc.census(1)
    assert cells.tolist() == [[0, 0, 0, 0]] and counts.tolist() == [6]


@pytest.mark.parametrize("map,cell", [(1, 1), (None, 1), (3, 4), (2, 9)])
def test_image_is_the_picture_render_draws(map, cell):
    doc = ds1grid.load(SAMPLE)
    image = doc.image(map, cell)
    assert image.dtype == numpy.uint8 and image.ndim == 3 and image.shape[2] == 3
    # the PNG's rows, each after its filter byte (every row filtered by its
    # left neighbour), undone
    png = doc.render(map, cell)
    width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
    assert image.shape == (height, width, 3)
    data, at = b"", 8
    while at < len(png):
        size = int.from_bytes(png[at:at + 4], "big")
        if png[at + 4:at + 8] == b"IDAT":
            data += png[at + 8:at + 8 + size]
        at += 12 + size
    rows = numpy.frombuffer(zlib.decompress(data), numpy.uint8).reshape(height, 1 + 3 * width)
    assert (rows[:, 0] == 1).all()
    pixels = rows[:, 1:].reshape(height, width, 3).astype(numpy.uint16)
    for x in range(1, width):
        pixels[:, x] = (pixels[:, x] + pixels[:, x - 1]) % 256
    assert numpy.array_equal(image, pixels)


def test_image_of_a_map_has_its_cells_shape():
    doc = ds1grid.load(SAMPLE)
    assert doc.image(1).shape == (doc.rows, doc.columns, 3)
    # a colour for each first byte: cells alike, pixels alike
    first = doc.map(1)[..., 0]
    image = doc.image(1)
    for value in numpy.unique(first):
        assert len(numpy.unique(image[first == value], axis=0)) == 1
    # the array is the script's own: writing it changes no document
    image[...] = 0
    assert doc.image(1).any()


@pytest.mark.parametrize("make", [lambda d: d.copy(), copy.copy, copy.deepcopy,
                                  lambda d: pickle.loads(pickle.dumps(d)),
                                  lambda d: ds1grid.frombytes(d.tobytes())],
                         ids=["copy", "copy.copy", "copy.deepcopy", "pickle", "frombytes"])
def test_a_copy_is_a_document_of_its_own(make, tmp_path):
    doc = ds1grid.load(SAMPLE)
    doc.names = [b"a", "Straße"]
    doc.map(2)[1, 1] = (1, 2, 3, 4)
    other = make(doc)
    assert type(other) is ds1grid.Document and other is not doc
    assert other.tobytes() == doc.tobytes() and other.summary() == doc.summary()
    assert not numpy.shares_memory(other.cells, doc.cells)
    other.map(2)[1, 1] = 0
    other.names = []
    assert tuple(doc.map(2)[1, 1]) == (1, 2, 3, 4) and doc.names == [b"a", b"Stra\xdfe"]
    doc.save(tmp_path / "doc.ds1")
    assert (tmp_path / "doc.ds1").read_bytes() == doc.tobytes()


def test_pickled_as_its_file():
    doc = ds1grid.load(SAMPLE)
    assert SAMPLE.read_bytes() in pickle.dumps(doc)
    assert [d.tobytes() for d in pickle.loads(pickle.dumps([doc, doc]))] == [doc.tobytes()] * 2
    with pytest.raises(ds1grid.BadValueError, match=r"^Read beyond end of file\.$"):
        ds1grid.frombytes(SAMPLE.read_bytes()[:100])
