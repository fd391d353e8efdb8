"""A script that ends while a daemon thread is inside one of the module's
long calls, which let go of the interpreter's lock: the thread comes back
as the interpreter ends and never takes the lock again, and the script
exits 0 without a word, as with NumPy's and zlib's long calls. Each call,
20 runs."""

import concurrent.futures
import subprocess
import sys

import pytest

CALLS = {
    "load": "ds1grid.load(path)",
    "save": "doc.save(path)",
    "tobytes": "doc.tobytes()",
    "frombytes": "ds1grid.frombytes(data)",
    "copy": "doc.copy()",
    "find": "doc.find('1,*,*,*', as_array=True)",
    "match": "doc.match('1-9,*,*,*')",
    "count": "doc.count('1-9,*,1,*')",
    "replace": "doc.replace('*,*,*,*', (None, None, None, 7))",
    "census": "doc.census()",
    "render": "doc.render(None, 2)",
    "image": "doc.image(None, 2)",
    "dump": "doc.dump()",
}

SCRIPT = """
import sys, threading, time
import numpy
import ds1grid

path, run = sys.argv[1], int(sys.argv[2])
# the document at full capacity, of cells of every kind
doc = ds1grid.new(256, 256, objmaps=9, floormaps=1)
doc.cells.view(numpy.uint32)[...] = numpy.arange(doc.cells.size // 4, dtype=numpy.uint32).reshape(
    doc.cells.shape[:-1] + (1,)) * numpy.uint32(2654435761)
doc.save(path)
data = doc.tobytes()
inside = threading.Event()

def loop():
    while True:
        inside.set()
        CALL

threading.Thread(target=loop, daemon=True).start()
inside.wait()
time.sleep(0.002 * (run % 5))
"""


def ends(path, call, run):
    script = SCRIPT.replace("CALL", CALLS[call])
    return subprocess.run([sys.executable, "-c", script, path, str(run)], capture_output=True, text=True,
                          timeout=120)


@pytest.mark.parametrize("call", CALLS)
def test_a_daemon_thread_in_a_long_call_at_exit(tmp_path, call):
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        runs = list(pool.map(lambda k: ends(str(tmp_path / f"{k}.ds1"), call, k), range(20)))
    for run in runs:
        assert (run.returncode, run.stderr) == (0, ""), run.stderr
