"""The Python module's figures on the full-capacity file, beside their
peers (bench/python.sh runs it, with ds1tool's times from the same run):
ds1grid.load against ds1tool info, Document.save against ds1tool copy,
doc.cells.sum() against NumPy's sum of a plain array of the same shape,
NumPy slice assignments of a 256 x 256 map, and the module's whole-map
calls on a 256 x 256 map (census, replace, match, find, count) beside the
same computation in NumPy on the same array.

usage: modulebench.py FULL WORK INFO COPY    (INFO and COPY: ds1tool's mean seconds)"""

import statistics
import subprocess
import sys
import time

import numpy

import ds1grid

full, work = sys.argv[1], sys.argv[2]
info, copy = float(sys.argv[3]), float(sys.argv[4])


def times(call, runs, warmup):
    """The times of runs calls after warmup more, in seconds."""
    for _ in range(warmup):
        call()
    taken = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        taken.append(time.perf_counter() - start)
    return taken


def timed(call, runs, warmup=3):
    """The mean and the fastest of runs calls, in seconds."""
    taken = times(call, runs, warmup)
    return statistics.mean(taken), min(taken)


def ms(seconds):
    return f"{seconds * 1000:.2f} ms"


def us(seconds):
    return f"{seconds * 1e6:.1f} us"


print("== ds1grid.load against ds1tool info (the same file, page cache)")
load, fastest = timed(lambda: ds1grid.load(full), 60, warmup=5)
print(f"ds1grid.load {ms(load)} (fastest {ms(fastest)}), ds1tool info {ms(info)}: "
      f"ratio {load / info:.2f} (target at most 1.2)")
# a script's first load takes memory that its process has not used before,
# whose page faults the loads after it do not pay
first = "import sys, time, ds1grid; t = time.perf_counter(); ds1grid.load(sys.argv[1]); print(time.perf_counter() - t)"
firsts = [float(subprocess.run([sys.executable, "-c", first, full], capture_output=True, text=True,
                               check=True).stdout) for _ in range(30)]
slow = sum(t > 5 * statistics.median(firsts) for t in firsts)
print(f"the first load of a process: median {ms(statistics.median(firsts))}, mean {ms(statistics.mean(firsts))} "
      f"(fastest {ms(min(firsts))}, slowest {ms(max(firsts))}; {slow} of {len(firsts)} over five times the median): "
      f"ratio of the median {statistics.median(firsts) / info:.2f}")

print("== Document.save against ds1tool copy")
doc = ds1grid.load(full)
save, fastest = timed(lambda: doc.save(f"{work}/saved.ds1"), 30)
print(f"doc.save {ms(save)} (fastest {ms(fastest)}), ds1tool copy {ms(copy)}: "
      f"ratio {save / copy:.2f} (target at most 1.2)")

print("== doc.cells.sum() against NumPy on a plain array of the same shape")
plain = numpy.array(doc.cells)  # a copy of its own
assert plain.shape == doc.cells.shape == (20, 256, 256, 4)
assert doc.cells.sum() == plain.sum()
view, viewfastest = timed(lambda: doc.cells.sum(), 100)
array, arrayfastest = timed(lambda: plain.sum(), 100)
print(f"doc.cells.sum() {ms(view)} (fastest {ms(viewfastest)}), plain array {ms(array)} "
      f"(fastest {ms(arrayfastest)}): ratio {view / array:.2f}, of the fastest {viewfastest / arrayfastest:.2f} "
      f"(target at most 1.1)")
access, _ = timed(lambda: doc.cells, 10000)
print(f"doc.cells alone (a view made): {us(access)}")

print("== NumPy slice assignment of a 256 x 256 map (262,144 bytes)")
block = numpy.random.default_rng(1).integers(0, 256, (256, 256, 4), dtype=numpy.uint8)
target = doc.map(1)
for what, call in [
    ("doc.map(1)[...] = block (a whole map copied in)", lambda: target.__setitem__(Ellipsis, block)),
    ("the same on a plain array", lambda: plain[0].__setitem__(Ellipsis, block)),
    ("doc.map(1)[...] = (152, 0, 0, 0) (one cell broadcast)", lambda: target.__setitem__(Ellipsis, (152, 0, 0, 0))),
    ("doc.map(1).view(numpy.uint32)[...] = 152 (the same, a cell as one number)",
     lambda: target.view(numpy.uint32).__setitem__(Ellipsis, 152)),
    ("doc.map(1)[10:20, 30:50] = (152, 0, 0, 0) (a room of 200 cells)",
     lambda: target.__setitem__((slice(10, 20), slice(30, 50)), (152, 0, 0, 0))),
    ("doc.map(1)[...] = block, doc.map made each time", lambda: doc.map(1).__setitem__(Ellipsis, block)),
]:
    mean, fastest = timed(call, 2000)
    print(f"{what}: {us(mean)} (fastest {us(fastest)})")

print("== whole-map operations on a 256 x 256 map beside NumPy on the same array (median of the runs)")
rng = numpy.random.default_rng(7)
grid = ds1grid.new(256, 256)
cells = grid.map(1)
words = cells.view(numpy.uint32)[..., 0]  # the cells as NumPy users take them: one word each
distinct = (rng.permutation(65536).astype(numpy.uint32) * numpy.uint32(2654435761)).reshape(256, 256)
twelve = rng.integers(0, 2**32, 12, dtype=numpy.uint32)[rng.integers(0, 12, (256, 256))]
rows = []


def median(call, runs=200):
    return statistics.median(times(call, runs, 5))


def row(what, ours, numpys, target):
    mine, theirs = median(ours), median(numpys)
    rows.append(f"| {what} | {us(mine)} | {us(theirs)} | {mine / theirs:.2f} | {target} |")


for name, block in [("distinct cells", distinct), ("12 distinct cells", twelve)]:
    words[...] = block
    row(f"census(1), {name}", lambda: grid.census(1),
        lambda: numpy.unique(cells.view(numpy.uint32), return_counts=True), "1.5")


def alternate(ours, numpys):
    """Replaces that change their cells every time, the module's and NumPy's
    turn about: the first byte 7 becomes 8, then 8 becomes 7."""
    state = {"ours": 7, "numpy": 7}

    def mine():
        k = state["ours"]
        ours(k)
        state["ours"] = 15 - k

    def theirs():
        k = state["numpy"]
        numpys(k)
        state["numpy"] = 15 - k

    return mine, theirs


first = numpy.uint32(0xFF)  # the first byte's mask in the word (little-endian)


def numpyreplace(k, every):
    mask, value = (numpy.uint32(0), numpy.uint32(0)) if every else (first, numpy.uint32(k))
    m = (words & mask) == value
    words[m] = (words[m] & ~first) | numpy.uint32(15 - k if not every else k)


words[...] = 7
mine, theirs = alternate(lambda k: grid.replace("*,*,*,*", (k, None, None, None)),
                         lambda k: numpyreplace(k, True))
row("replace, every cell", mine, theirs, "1.5")
words[...] = distinct & ~first | numpy.uint32(1)
words.flat[rng.choice(65536, 655, replace=False)] = 7
mine, theirs = alternate(lambda k: grid.replace((k, None, None, None), (15 - k, None, None, None)),
                         lambda k: numpyreplace(k, False))
row("replace, 1 % of the cells", mine, theirs, "1.5")
mask = numpy.uint32(0x00FF00FF)
value = numpy.uint32(words.flat[0]) & mask
pattern = (int(value & 0xFF), None, int(value >> 16 & 0xFF), None)
numpymask = lambda: (words & mask) == value  # noqa: E731
if hasattr(grid, "match"):
    assert (grid.match(pattern, 1) == numpymask()).all()
    row("match(pattern, 1)", lambda: grid.match(pattern, 1), numpymask, "1.0")
    row("find(pattern, 1, as_array=True)", lambda: grid.find(pattern, 1, as_array=True),
        lambda: numpy.argwhere(numpymask()), "-")
row("find(pattern, 1) (a list)", lambda: grid.find(pattern, 1), lambda: numpy.argwhere(numpymask()), "-")
row("count(pattern, 1)", lambda: grid.count(pattern, 1), lambda: numpy.count_nonzero(numpymask()), "1.0")
print("| operation | ds1grid | NumPy | ratio | target |")
print("|---|---|---|---|---|")
print("\n".join(rows))
