"""A Hypothesis state machine: random loads, cell writes through the views
(and through views that resize and setmaps have detached), resizes, other
sets of maps, replaces, header and end part changes, saves and loads,
against a model of the file in plain NumPy; after every step the
document's bytes are the model's, and every saved file is, byte for byte,
what ds1tool reads and writes again."""

import struct
import tempfile

import numpy
from hypothesis import HealthCheck, settings
from hypothesis import strategies as st
from hypothesis.stateful import RuleBasedStateMachine, initialize, invariant, precondition, rule

import ds1grid
from conftest import ds1tool

BYTE = st.integers(0, 255)
CELL = st.tuples(BYTE, BYTE, BYTE, BYTE)
# few values in each byte, so that patterns find cells
FEW = st.sampled_from([0, 1, 2, 152, 255])


class Model:
    """A map file as plain values and a NumPy array of its cells."""

    def __init__(self, filetype, act, names, objmaps, floormaps, cells, end):
        self.filetype, self.act, self.names = filetype, act, list(names)
        self.objmaps, self.floormaps = objmaps, floormaps
        self.cells, self.end = cells, bytes(end)

    def __repr__(self):
        return (f"Model(filetype={self.filetype}, act={self.act}, names={self.names}, objmaps={self.objmaps}, "
                f"floormaps={self.floormaps}, cells={self.cells.tolist()}, end={self.end})")

    def bytes(self):
        maps, rows, columns, _ = self.cells.shape
        head = struct.pack("<6I", self.filetype, columns - 1, rows - 1, self.act, 0, len(self.names))
        names = b"".join(n + b"\0" for n in self.names)
        return head + names + struct.pack("<2I", self.objmaps, self.floormaps) + self.cells.tobytes() + self.end


@st.composite
def models(draw):
    objmaps, floormaps = draw(st.integers(0, 2)), draw(st.integers(0, 3))
    rows, columns = draw(st.integers(1, 6)), draw(st.integers(1, 6))
    shape = (2 * objmaps + floormaps + 1, rows, columns, 4)
    size = int(numpy.prod(shape))
    cells = numpy.array(draw(st.lists(FEW, min_size=size, max_size=size)),
                        numpy.uint8).reshape(shape)
    names = draw(st.lists(st.binary(max_size=5).map(lambda b: b.replace(b"\0", b"x")), max_size=3))
    return Model(draw(BYTE), draw(BYTE), names, objmaps, floormaps, cells, draw(st.binary(min_size=1, max_size=9)))


def fields(pattern):
    """A pattern's test on the model's cells, in NumPy."""
    def test(cells):
        mask = numpy.ones(cells.shape[:-1], bool)
        for k, field in enumerate(pattern):
            if field is not None:
                lo, hi = field
                mask &= (cells[..., k] >= lo) & (cells[..., k] <= hi)
        return mask
    return test


FIELD = st.one_of(st.none(), st.tuples(FEW, FEW).map(sorted).map(tuple))
PATTERN = st.tuples(FIELD, FIELD, FIELD, FIELD)
REPLACEMENT = st.tuples(*[st.one_of(st.none(), FEW)] * 4)


class DocumentMachine(RuleBasedStateMachine):
    def __init__(self):
        super().__init__()
        self.folder = tempfile.TemporaryDirectory()
        self.path = f"{self.folder.name}/map.ds1"
        self.detached = []  # views that resize and setmaps let go of

    def teardown(self):
        self.folder.cleanup()

    @initialize(model=models())
    def load(self, model):
        with open(self.path, "wb") as f:
            f.write(model.bytes())
        self.doc, self.model = ds1grid.load(self.path), model

    @rule(model=models())
    def load_another(self, model):
        self.load(model)

    @rule(data=st.data(), value=CELL)
    def write_through_a_view(self, data, value):
        n = data.draw(st.integers(1, len(self.doc)))
        rows, columns = self.model.cells.shape[1:3]
        y0, y1 = sorted(data.draw(st.tuples(st.integers(0, rows), st.integers(0, rows))))
        x0, x1 = sorted(data.draw(st.tuples(st.integers(0, columns), st.integers(0, columns))))
        view = self.doc.map(n) if data.draw(st.booleans()) else self.doc.cells[n - 1]
        view[y0:y1, x0:x1] = value
        self.model.cells[n - 1, y0:y1, x0:x1] = value
        if data.draw(st.booleans()):
            self.detached.append(self.doc.cells)

    @precondition(lambda self: self.detached)
    @rule(value=CELL)
    def write_a_detached_view(self, value):
        # a view made before a resize or setmaps writes cells of its own
        for view in self.detached:
            if not numpy.shares_memory(view, self.doc.cells):
                view[...] = value

    @rule(data=st.data())
    def resize(self, data):
        columns, rows = data.draw(st.integers(1, 7)), data.draw(st.integers(1, 7))
        dx, dy = data.draw(st.integers(-7, 7)), data.draw(st.integers(-7, 7))
        self.detached.append(self.doc.cells)
        self.doc.resize(columns, rows, dx, dy)
        old = self.model.cells
        new = numpy.zeros((old.shape[0], rows, columns, 4), numpy.uint8)
        for y in range(rows):
            for x in range(columns):
                if 0 <= y - dy < old.shape[1] and 0 <= x - dx < old.shape[2]:
                    new[:, y, x] = old[:, y - dy, x - dx]
        self.model.cells = new

    @rule(data=st.data())
    def setmaps(self, data):
        objmaps, floormaps = data.draw(st.integers(0, 2)), data.draw(st.integers(0, 3))
        count, old = 2 * objmaps + floormaps + 1, self.model.cells
        order = data.draw(st.one_of(st.none(), st.lists(st.integers(0, len(old)), min_size=count, max_size=count)))
        self.detached.append(self.doc.cells)
        self.doc.setmaps(objmaps, floormaps, order)
        if order is None:  # the old maps kept in their places, new ones empty
            order = [k + 1 if k < len(old) else 0 for k in range(count)]
        empty = numpy.zeros(old.shape[1:], numpy.uint8)
        self.model.cells = numpy.stack([old[k - 1] if k else empty for k in order])
        self.model.objmaps, self.model.floormaps = objmaps, floormaps

    @rule(pattern=PATTERN, replacement=REPLACEMENT, data=st.data())
    def replace(self, pattern, replacement, data):
        map = data.draw(st.one_of(st.none(), st.integers(1, len(self.doc))))
        text = ",".join("*" if f is None else f"{f[0]}-{f[1]}" for f in pattern)
        changed = self.doc.replace(text, replacement, map)
        cells = self.model.cells if map is None else self.model.cells[map - 1:map]
        before = cells.copy()
        mask = fields(pattern)(cells)
        for k, value in enumerate(replacement):
            if value is not None:
                cells[..., k][mask] = value
        assert changed == (cells != before).any(axis=-1).sum()
        assert numpy.array_equal(self.doc.match(text, map), fields(pattern)(self.model.cells if map is None
                                                                            else self.model.cells[map - 1]))

    @rule(filetype=BYTE, act=BYTE, end=st.binary(min_size=1, max_size=9),
          names=st.lists(st.binary(max_size=4).map(lambda b: b.replace(b"\0", b"y")), max_size=4))
    def change_the_header(self, filetype, act, end, names):
        self.doc.filetype, self.doc.act, self.doc.endpart, self.doc.names = filetype, act, end, names
        self.model.filetype, self.model.act, self.model.end, self.model.names = filetype, act, bytes(end), names

    @rule()
    def save_and_load(self):
        self.doc.save(self.path)
        ds1tool("copy", self.path, self.path + ".copy")
        with open(self.path, "rb") as saved, open(self.path + ".copy", "rb") as copied:
            assert saved.read() == copied.read() == self.model.bytes()
        self.doc = ds1grid.load(self.path)

    @invariant()
    def the_document_is_the_model(self):
        assert self.doc.tobytes() == self.model.bytes()
        assert self.doc.cells.shape == self.model.cells.shape
        cells, counts = self.doc.census()
        assert numpy.array_equal(cells, numpy.unique(self.model.cells.reshape(-1, 4), axis=0))
        assert counts.sum() == self.model.cells.size // 4


DocumentMachine.TestCase.settings = settings(max_examples=60, stateful_step_count=30, deadline=None, database=None,
                                             suppress_health_check=[HealthCheck.too_slow])
test_the_document_against_its_model = DocumentMachine.TestCase
