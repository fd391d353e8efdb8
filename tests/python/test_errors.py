"""The module's errors as Python's own: FileError built as Python builds an
OSError, with errno, strerror and the file as it was given, its
subclasses caught as Python's FileNotFoundError and the like, every error
pickled whole (also through multiprocessing, as a pool of workers hands
them back), and str(error) printable whatever the file's name."""

import errno
import multiprocessing
import os
import pickle
import subprocess
import sys

import pytest

import ds1grid
from conftest import SAMPLE, ds1file

# (what, how the file is made, the error's class, Python's class, errno, code, message)
CASES = [
    ("missing", lambda p: None, ds1grid.FileNotFoundError, FileNotFoundError, errno.ENOENT, 2, "File not found."),
    ("a folder", lambda p: p.mkdir(), ds1grid.IsADirectoryError, IsADirectoryError, errno.EISDIR, 5,
     "File access denied."),
    ("not a folder on the way", None, ds1grid.NotADirectoryError, NotADirectoryError, errno.ENOTDIR, 3,
     "Invalid filename."),
    ("cut short", lambda p: p.write_bytes(b"\0" * 7), ds1grid.FileError, None, None, 100, "Read beyond end of file."),
    ("too many maps", lambda p: p.write_bytes(ds1file(words=(0, 0, 0, 0, 0, 0, 12, 0))), ds1grid.FileError, None,
     None, 1000, "Too many maps: 25 (at most 20)"),
]


def loaderror(path):
    try:
        ds1grid.load(path)
    except ds1grid.Error as e:
        return e
    raise AssertionError(f"{path} loaded")


@pytest.mark.parametrize("what,make,kind,builtin,err,code,message", CASES, ids=[c[0] for c in CASES])
def test_file_errors_are_oserrors_of_their_errno(tmp_path, what, make, kind, builtin, err, code, message):
    path = tmp_path / "map.ds1"
    if make is None:
        (tmp_path / "file").write_bytes(b"")
        path = tmp_path / "file" / "map.ds1"
    else:
        make(path)
    e = loaderror(path)
    assert type(e) is kind and isinstance(e, ds1grid.FileError) and isinstance(e, OSError)
    if builtin:
        assert isinstance(e, builtin)
    assert (e.errno, e.code, e.message, e.filename) == (err, code, message, path)
    assert e.strerror == (os.strerror(err) if err else None)
    # as Python builds its own: args are (errno, strerror), or the message
    assert e.args == ((err, os.strerror(err)) if err else (message,))
    assert str(e) == f"{path}: {message}"
    # caught as Python's class and as the module's
    for catch in (OSError, ds1grid.Error, ds1grid.FileError, builtin or ds1grid.FileError):
        try:
            ds1grid.load(path)
        except catch:
            pass


def test_a_save_refused_by_the_system(tmp_path):
    # (a file that may not be written: test_faults.py, which can make one)
    with pytest.raises(FileNotFoundError) as raised:
        ds1grid.load(SAMPLE).save(tmp_path / "missing" / "map.ds1")
    assert raised.value.errno == errno.ENOENT and raised.value.code == 3


@pytest.mark.parametrize("given", [str, bytes, os.fsencode, lambda p: p], ids=["str", "bytes", "fsencode", "path"])
def test_the_file_is_named_as_it_was_given(tmp_path, given):
    name = given(tmp_path / "missing.ds1") if given is not bytes else os.fsencode(tmp_path / "missing.ds1")
    e = loaderror(name)
    assert e.filename is name or e.filename == name
    assert type(e.filename) is type(name)


def test_a_latin1_name_prints(tmp_path):
    # a name as os.listdir gives it on a system whose names are UTF-8: the
    # byte that isn't UTF-8 as a lone surrogate, or as bytes
    raw = os.fsencode(tmp_path) + b"/caf\xe9.ds1"
    for name in (os.fsdecode(raw), raw):
        e = loaderror(name)
        assert e.filename == name
        text = str(e)
        assert text.endswith("caf\\xe9.ds1: File not found.")
        text.encode("utf-8")  # prints on any terminal that takes UTF-8
    # printed by a script whose output is UTF-8, as a terminal takes it
    script = "import ds1grid, sys\ntry:\n    ds1grid.load(sys.argv[1])\nexcept ds1grid.Error as e:\n    print(e)\n"
    run = subprocess.run([sys.executable, "-c", script, os.fsdecode(raw)], capture_output=True,
                         env={**os.environ, "PYTHONIOENCODING": "utf-8"})
    assert run.returncode == 0, run.stderr
    assert run.stdout.decode().endswith("caf\\xe9.ds1: File not found.\n")


def errors(tmp_path):
    """One error of each kind the module raises."""
    found = [loaderror(tmp_path / "missing.ds1"), loaderror(os.fsencode(tmp_path / "missing.ds1"))]
    (tmp_path / "cut.ds1").write_bytes(b"\0" * 7)
    found.append(loaderror(tmp_path / "cut.ds1"))
    found.append(loaderror(tmp_path))
    try:
        ds1grid.new(0, 1)
    except ds1grid.Error as e:
        found.append(e)
    try:
        ds1grid.load(SAMPLE).count("1,2,x")
    except ds1grid.Error as e:
        found.append(e)
    return found


def same(a, b):
    assert type(a) is type(b) and a.args == b.args and str(a) == str(b)
    for name in ("message", "code", "errno", "strerror", "filename", "filename2"):
        assert getattr(a, name, None) == getattr(b, name, None), name


def test_every_error_pickles_with_all_its_attributes(tmp_path):
    for e in errors(tmp_path):
        for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
            same(pickle.loads(pickle.dumps(e, protocol)), e)


def fail(path):
    """In a worker: the error of a load, raised."""
    ds1grid.load(path)


def test_errors_come_back_whole_from_a_pool_of_workers(tmp_path):
    (tmp_path / "cut.ds1").write_bytes(b"\0" * 7)
    paths = [tmp_path / "missing.ds1", tmp_path / "cut.ds1", os.fsencode(tmp_path / "missing.ds1")]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        for path in paths:
            with pytest.raises(ds1grid.FileError) as raised:
                pool.apply(fail, (path,))
            same(raised.value, loaderror(path))
            assert raised.value.filename == path


def test_errors_made_by_a_script():
    e = ds1grid.FileError(errno.ENOENT, "No such file", "x.ds1")
    assert (e.errno, e.strerror, e.filename, e.message, e.code) == (2, "No such file", "x.ds1", "No such file", None)
    assert str(e) == "x.ds1: No such file"
    e = ds1grid.BadValueError("refused", code=1002)
    assert (str(e), e.message, e.code) == ("refused", "refused", 1002) and isinstance(e, ValueError)
    same(pickle.loads(pickle.dumps(e)), e)
