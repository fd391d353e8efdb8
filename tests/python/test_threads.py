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
import termios
import threading
import time

import numpy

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
