"""Map files loaded and saved: byte for byte, under any name the system
takes, and every refusal with the program's own message."""

import errno
import json
import os
import pathlib

import pytest

import ds1grid
from conftest import SAMPLE, ds1file, ds1tool, pattern, toolerror

FILES = {
    "sample": SAMPLE.read_bytes(),
    "one cell, one end byte": ds1file(),
    "names of every byte": ds1file(names=(b"", bytes(range(1, 256)), b"floor"), end=b"\x05\0\0\0tail"),
    "one map of 256 x 256": ds1file(columns=256, rows=256, cell=pattern),
    "20 maps": ds1file(columns=3, rows=2, objmaps=5, floormaps=9, cell=pattern),
    "the longest end part": ds1file(end=bytes(range(256)) * 2559 + bytes(246)),
}


@pytest.mark.parametrize("name", FILES)
def test_load_and_save_give_the_same_bytes(tmp_path, name):
    path = tmp_path / "in.ds1"
    path.write_bytes(FILES[name])
    ds1grid.load(path).save(tmp_path / "out.ds1")
    assert (tmp_path / "out.ds1").read_bytes() == FILES[name]


def test_save_writes_what_ds1tool_copy_writes(tmp_path):
    # header words with upper bytes and the unused word come out as their low byte
    path = tmp_path / "in.ds1"
    path.write_bytes(ds1file(words=(0x1234, 2, 1, 0x0102, 77, 1, 0x0300, 0x0101), columns=3, rows=2, floormaps=1,
                             names=(b"x",), cell=pattern))
    ds1grid.load(path).save(tmp_path / "module.ds1")
    ds1tool("copy", path, tmp_path / "tool.ds1")
    assert (tmp_path / "module.ds1").read_bytes() == (tmp_path / "tool.ds1").read_bytes()
    assert (tmp_path / "module.ds1").read_bytes() != path.read_bytes()


@pytest.mark.parametrize("name", ["plain.ds1", "карта 地图.ds1", os.fsdecode(b"\xff\xfe.ds1")])
@pytest.mark.parametrize("kind", [str, bytes, pathlib.Path])
def test_any_name_the_system_takes(tmp_path, name, kind):
    path = tmp_path / name
    path.write_bytes(SAMPLE.read_bytes())
    given = os.fsencode(path) if kind is bytes else kind(path)
    doc = ds1grid.load(given)
    doc.save(given)
    assert path.read_bytes() == SAMPLE.read_bytes()


def test_the_summary_is_ds1tool_info():
    lines = ds1tool("info", SAMPLE).stdout.decode().splitlines()
    assert ds1grid.load(SAMPLE).summary() == lines
    assert "Tilename: Straße" in lines


def bad(tmp_path, contents):
    path = tmp_path / "bad.ds1"
    path.write_bytes(contents)
    return path


REFUSED = [
    # (what, the file or its name, the message, its code, the system's errno and the error's class)
    ("no such file", lambda t: t / "missing.ds1", "File not found.", 2, errno.ENOENT, FileNotFoundError),
    ("no such folder", lambda t: t / "missing" / "x.ds1", "Invalid filename.", 3, errno.ENOENT, FileNotFoundError),
    ("a folder", lambda t: t, "File access denied.", 5, errno.EISDIR, IsADirectoryError),
    ("an empty name", lambda t: "", "File not found.", 2, errno.ENOENT, FileNotFoundError),
    ("cut in the header", lambda t: bad(t, b"\0" * 10), "Read beyond end of file.", 100, None, ds1grid.FileError),
    ("no end part", lambda t: bad(t, ds1file(end=b"")), "Read beyond end of file.", 100, None, ds1grid.FileError),
    ("cut in the maps", lambda t: bad(t, ds1file(columns=9, rows=9)[:100]), "Read beyond end of file.", 100, None,
     ds1grid.FileError),
    ("25 maps", lambda t: bad(t, ds1file(words=(0, 0, 0, 0, 0, 0, 12, 0))), "Too many maps: 25 (at most 20)", 1000,
     None, ds1grid.FileError),
    ("21 names", lambda t: bad(t, ds1file(names=(b"n",) * 21)), "Too many tile names: 21 (at most 20)", 1000, None,
     ds1grid.FileError),
    ("too long an end part", lambda t: bad(t, ds1file(end=bytes(655351))),
     "End part too long (more than 655350 bytes)", 1000, None, ds1grid.FileError),
]


@pytest.mark.parametrize("what,path,message,code,err,kind", REFUSED, ids=[r[0] for r in REFUSED])
def test_a_file_that_cannot_be_loaded(tmp_path, what, path, message, code, err, kind):
    path = path(tmp_path)
    with pytest.raises(kind) as raised:
        ds1grid.load(path)
    e = raised.value
    # the program's message and code, and the system's errno and text as
    # Python's own OSError has them; the file as it was given
    assert (e.message, e.code, e.errno, e.filename) == (message, code, err, path)
    assert e.strerror == (os.strerror(err) if err else None)
    assert isinstance(e, ds1grid.FileError) and isinstance(e, ds1grid.Error) and isinstance(e, OSError)
    assert type(e).__module__ == "ds1grid"
    # the message that ds1tool prints, naming the file the same way (copy
    # loads the one file it is given, where info takes a folder's maps)
    assert str(e) == toolerror("copy", path, tmp_path / "out.ds1") == f"{path}: {message}"


def test_a_name_with_a_zero_byte_names_no_file(tmp_path):
    (tmp_path / "a").write_bytes(SAMPLE.read_bytes())
    for call in (lambda: ds1grid.load(str(tmp_path / "a\0b")), lambda: ds1grid.load(SAMPLE).save(tmp_path / "a\0b")):
        with pytest.raises(ds1grid.FileError, match="Invalid filename") as raised:
            call()
        assert (raised.value.code, raised.value.errno) == (3, None)
    assert (tmp_path / "a").read_bytes() == SAMPLE.read_bytes()


@pytest.mark.parametrize("target,message,kind", [("missing/out.ds1", "Invalid filename.", FileNotFoundError),
                                                 (".", "File access denied.", IsADirectoryError)])
def test_a_save_that_fails_says_why(tmp_path, target, message, kind):
    with pytest.raises(kind) as raised:
        ds1grid.load(SAMPLE).save(tmp_path / target)
    assert raised.value.message == message
    assert str(raised.value) == toolerror("copy", SAMPLE, tmp_path / target)


def test_dump_is_ds1tool_dump_and_build_takes_it_back(tmp_path):
    doc = ds1grid.load(SAMPLE)
    text = ds1tool("dump", SAMPLE).stdout.decode()
    assert doc.dump() == json.loads(text)
    for given in (doc.dump(), text):
        ds1grid.build(given).save(tmp_path / "built.ds1")
        assert (tmp_path / "built.ds1").read_bytes() == SAMPLE.read_bytes()


def test_build_refuses_what_ds1tool_build_refuses(tmp_path):
    cases = []
    obj = ds1grid.load(SAMPLE).dump()
    obj["maps"][2][7] = obj["maps"][2][7][:-9]  # a cell short
    cases.append(obj)
    obj = ds1grid.load(SAMPLE).dump()
    obj["colour"] = 3
    cases.append(obj)
    obj = ds1grid.load(SAMPLE).dump()
    obj["names"][1] = "a\0b"
    cases.append(obj)
    for obj in cases:
        with pytest.raises(ds1grid.BadValueError) as raised:
            ds1grid.build(obj)
        (tmp_path / "doc.json").write_text(json.dumps(obj))
        assert f"{tmp_path / 'doc.json'}: {raised.value}" == toolerror("build", tmp_path / "doc.json",
                                                                         tmp_path / "out.ds1")
    with pytest.raises(ds1grid.BadValueError, match="not JSON"):
        ds1grid.build("{")
    with pytest.raises(TypeError):
        ds1grid.build({"maps": object()})


def test_new_is_ds1tool_new(tmp_path):
    ds1grid.new(7, 3, objmaps=1, floormaps=2, filetype=18, act=4).save(tmp_path / "module.ds1")
    ds1tool("new", tmp_path / "tool.ds1", "--size", "7,3", "--maps", "1,2", "--type", 18, "--act", 4)
    assert (tmp_path / "module.ds1").read_bytes() == (tmp_path / "tool.ds1").read_bytes()
    assert ds1grid.load(tmp_path / "module.ds1").summary()[-1] == "Object maps: 1 Floor maps: 2"


@pytest.mark.parametrize("args,message", [
    ((0, 5), "columns must be a whole number from 1 to 256."),
    ((5, 257), "rows must be a whole number from 1 to 256."),
    ((5, 5, 10), "objmaps must be a whole number from 0 to 9."),
    ((5, 5, 9, 3), "objmaps and floormaps make 2 x 9 + 3 + 1 = 22 maps, more than 20."),
    ((5, 5, 0, 0, 256), "filetype must be a whole number from 0 to 255."),
    ((5, 5, 0, 0, 0, -1), "act must be a whole number from 0 to 255."),
    ((2**70, 5), "columns must be a whole number from 1 to 256."),
])
def test_new_refuses_a_value_out_of_its_range(args, message):
    with pytest.raises(ds1grid.BadValueError) as raised:
        ds1grid.new(*args)
    assert (str(raised.value), raised.value.code) == (message, 1002)
    assert isinstance(raised.value, ValueError)
