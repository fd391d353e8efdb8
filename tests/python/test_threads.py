"""Threads: the long calls let go of the interpreter's lock, so that a
script's other threads run meanwhile, and threads that share documents get
what one thread would."""

import concurrent.futures
import contextlib
import faulthandler
import fcntl
import os
import select
import struct
import subprocess
import sys
import termios
import threading
import time

import numpy
import pytest

import ds1grid
from conftest import SAMPLE, ds1file, pattern


def unread(fd):
    """The bytes in the pipe that fd reads or writes, not yet read."""
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]


@contextlib.contextmanager
def nohang(seconds=120):
    """Ends the tests with every thread's stack if the block has not ended
    after seconds: a call that holds the interpreter's lock while it waits
    for this thread hangs it."""
    faulthandler.dump_traceback_later(seconds, exit=True)
    try:
        yield
    finally:
        faulthandler.cancel_dump_traceback_later()


def test_a_load_lets_other_threads_run(tmp_path):
    # The load reads the first part of the file from a FIFO and waits for the
    # rest, which only this thread writes: it can do so only while the load
    # has let go of the interpreter. (Holding it, the test hangs.)
    fifo = tmp_path / "pipe.ds1"
    os.mkfifo(fifo)
    data = SAMPLE.read_bytes()
    writer = os.open(fifo, os.O_RDWR)
    os.write(writer, data[:100])
    result = {}

    def load():
        try:
            result["doc"] = ds1grid.load(fifo)
        except Exception as e:  # noqa: BLE001 (reported below)
            result["error"] = e

    thread = threading.Thread(target=load)
    with nohang():
        thread.start()
        while unread(writer) and thread.is_alive():
            time.sleep(0.001)
        os.write(writer, data[100:])
        os.close(writer)
        thread.join()
    assert "error" not in result, result.get("error")
    assert result["doc"].summary() == ds1grid.load(SAMPLE).summary()


def test_a_save_lets_other_threads_run(tmp_path):
    # A save to a FIFO of more than the pipe holds waits for this thread to
    # read it. The FIFO is open for reading first, so that the save finds a
    # reader; poll waits for its bytes, and for the end once it has been
    # open for writing.
    fifo = tmp_path / "pipe.ds1"
    os.mkfifo(fifo)
    doc = ds1grid.load(SAMPLE)
    doc.resize(256, 256)
    doc.save(tmp_path / "plain.ds1")
    errors = []

    def save():
        try:
            doc.save(fifo)
        except Exception as e:  # noqa: BLE001 (reported below)
            errors.append(e)

    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    thread = threading.Thread(target=save)
    poller = select.poll()
    poller.register(reader, select.POLLIN)
    read = bytearray()
    with nohang():
        thread.start()
        while True:
            poller.poll()
            try:
                piece = os.read(reader, 65536)
            except BlockingIOError:
                continue
            if not piece:
                break
            read += piece
        thread.join()
    os.close(reader)
    assert not errors, errors
    assert read == (tmp_path / "plain.ds1").read_bytes()


def work(path):
    doc = ds1grid.load(path)
    found = (doc.count("0-99,*,*,*"), [a.tolist() for a in doc.census(2)], doc.find("7,*,*,*")[:20],
             doc.render(None, 2), doc.match("1-9,*,*,*").tolist(), doc.image(None, 2).tobytes())
    changed = doc.replace("*,0-9,*,*", "*,*,*,0")
    return found, changed, doc.cells.sum(dtype=numpy.uint64)


def test_threads_give_what_one_thread_gives(tmp_path):
    paths = []
    for k in range(6):
        paths.append(tmp_path / f"{k}.ds1")
        paths[-1].write_bytes(ds1file(columns=200, rows=150, objmaps=1, floormaps=k,
                                      cell=lambda L, x, y: pattern(L + k, x, y)))
    alone = [work(p) for p in paths]
    with concurrent.futures.ThreadPoolExecutor(6) as pool:
        together = list(pool.map(work, paths * 3))
    assert together == alone * 3


def test_threads_that_share_a_document():
    # readers, views and a writer that changes the size and the cells, all at
    # once: each call sees the document before or after a change, whole
    doc = ds1grid.new(256, 256, objmaps=2)
    sizes = {5 * 256 * 256, 5 * 100 * 100}
    stop = threading.Event()
    seen = []

    def reader():
        while not stop.is_set():
            seen.append(doc.count("*,*,*,*"))
            cells = doc.cells
            seen.append(cells.size // 4)
            cells[0, 0, 0, 1] = 5  # a write into the document as it is, or into cells it has let go of

    def writer():
        for k in range(20):
            doc.resize(100, 100) if k % 2 == 0 else doc.resize(256, 256)
            doc.replace("*,*,*,*", [k, None, None, None])
        stop.set()

    threads = [threading.Thread(target=reader) for _ in range(3)] + [threading.Thread(target=writer)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert set(seen) <= sizes and seen
    assert doc.count("19,*,*,*") == 5 * 256 * 256


def test_threads_render_their_own_documents_at_once():
    # the picture's writer keeps no state between calls: six threads drawing
    # at once get the bytes that one draws alone, every time
    docs = [ds1grid.new(16 + k, 9, floormaps=k) for k in range(6)]
    for k, doc in enumerate(docs):
        doc.cells[..., 0] = numpy.arange(doc.cells[..., 0].size, dtype=numpy.uint32).reshape(
            doc.cells.shape[:-1]) * (k + 1) % 256
    alone = [doc.render(None, 1 + k % 3) for k, doc in enumerate(docs)]
    failures = []

    def draw(k):
        for _ in range(3000):
            if docs[k].render(None, 1 + k % 3) != alone[k]:
                failures.append(k)
                return

    threads = [threading.Thread(target=draw, args=(k,)) for k in range(6)]
    with nohang(600):
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    assert not failures


# Run in an interpreter of its own that has not imported NumPy itself:
# threads that take their first views at once, and a pool that loads,
# slices and saves.
FIRSTVIEWS = """
import concurrent.futures, faulthandler, sys, threading
import ds1grid

faulthandler.dump_traceback_later(60, exit=True)
docs = [ds1grid.load(sys.argv[1]) for _ in range(3)]
start = threading.Barrier(3)
sums = []

def first(doc):
    start.wait()
    sums.append(int(doc.cells.sum()) + int(doc.map(1)[0, 0, 0]))

threads = [threading.Thread(target=first, args=(d,)) for d in docs]
for t in threads:
    t.start()
for t in threads:
    t.join()
assert len(set(sums)) == 1, sums

def work(k):
    doc = ds1grid.load(sys.argv[1])
    doc.map(1)[1:3, 2:5] = (k, 0, 0, 0)
    doc.save(f"{sys.argv[2]}/{k}.ds1")
    return doc.count(f"{k},0,0,0", 1)

with concurrent.futures.ThreadPoolExecutor(4) as pool:
    counts = list(pool.map(work, range(1, 13)))
assert counts == [6] * 12, counts
print("done")
"""


def test_first_views_in_threads_at_once(tmp_path):
    for _ in range(5):
        run = subprocess.run([sys.executable, "-c", FIRSTVIEWS, SAMPLE, tmp_path], capture_output=True, text=True,
                             timeout=120)
        assert run.returncode == 0 and run.stdout == "done\n", run.stderr
    assert ds1grid.load(tmp_path / "5.ds1").count("5,0,0,0", 1) == 6


def test_a_held_document_keeps_other_threads_saves_waiting(tmp_path):
    # a save from another thread while this one writes the cells through a
    # view in doc.lock()'s block writes the cells before or after, never half
    doc = ds1grid.new(256, 256)
    cells = doc.map(1)
    stop = threading.Event()
    saved = []

    def saver():
        while not stop.is_set():
            doc.save(tmp_path / "saved.ds1")
            saved.append(set(numpy.unique(ds1grid.load(tmp_path / "saved.ds1").map(1)[..., 0])))

    thread = threading.Thread(target=saver)
    thread.start()
    with nohang():
        for k in range(1, 60):
            with doc.lock() as held:
                assert held is doc
                # the thread's own calls go ahead inside the block, also nested
                with doc.lock():
                    assert doc.count("*,*,*,*") == 65536
                for row in range(256):
                    cells[row] = (k, 0, 0, 0)
            time.sleep(0.001)
        stop.set()
        thread.join()
    assert saved and all(len(values) == 1 for values in saved), [v for v in saved if len(v) != 1][:3]
    with pytest.raises(ValueError, match="not held by this thread"):
        doc.lock().__exit__(None, None, None)
