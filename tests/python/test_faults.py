"""Saves that the file system refuses: the old file stays as it was, whole,
and nothing is left behind."""

import errno
import os
import subprocess
import sys
import textwrap

import pytest

import ds1grid
from conftest import SAMPLE

# Run in a mount namespace of its own with a 64 KiB tmpfs at argv[1]: a
# saved file, the disk filled, then a larger save, first through a temporary
# file and then, once the file has a second name, in place.
FULLDISK = textwrap.dedent("""
    import errno, os, sys
    import ds1grid

    folder = sys.argv[1]
    target, second = os.path.join(folder, "map.ds1"), os.path.join(folder, "second.ds1")
    small = ds1grid.new(4, 4)
    small.endpart = bytes(range(100))
    small.save(target)
    old, inode = open(target, "rb").read(), os.stat(target).st_ino
    filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
    try:
        while os.write(filler, bytes(4096)):
            pass
    except OSError:
        pass
    os.close(filler)
    big = ds1grid.new(64, 64)
    big.endpart = bytes(40000)
    for names in (["map.ds1"], ["map.ds1", "second.ds1"]):
        if len(names) == 2:
            os.link(target, second)
        try:
            big.save(target)
            sys.exit("saved on a full disk")
        except ds1grid.FileError as e:
            assert (e.message, e.code, e.errno, e.filename) == ("Disk full.", 101, errno.ENOSPC, target), e
            assert e.strerror == os.strerror(errno.ENOSPC) and type(e) is ds1grid.FileError
        assert open(target, "rb").read() == old and os.stat(target).st_ino == inode
        assert all(open(os.path.join(folder, n), "rb").read() == old for n in names)
        assert sorted(os.listdir(folder)) == sorted(names + ["filler"]), os.listdir(folder)
""")


def test_a_full_disk_keeps_the_old_file(tmp_path):
    mount = 'mount -t tmpfs -o size=64k tmpfs "$0" || exit 77; exec "$@"'
    try:
        run = subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", mount, tmp_path,
                              sys.executable, "-c", FULLDISK, tmp_path], capture_output=True, text=True)
    except FileNotFoundError:
        pytest.skip("unshare is not installed")
    if run.returncode == 77 or "unshare failed" in run.stderr:
        pytest.skip("no private mount namespace with a tmpfs here (needs root): " + run.stderr.strip())
    assert run.returncode == 0, run.stderr


def test_a_full_device_is_a_disk_full():
    with pytest.raises(ds1grid.FileError) as raised:
        ds1grid.load(SAMPLE).save("/dev/full")
    assert (str(raised.value), raised.value.code, raised.value.errno) == ("/dev/full: Disk full.", 101, errno.ENOSPC)


def test_a_read_only_target_is_not_touched(tmp_path):
    target = tmp_path / "ro.ds1"
    target.write_bytes(SAMPLE.read_bytes())
    if os.geteuid() == 0:
        if subprocess.run(["chattr", "+i", target], capture_output=True).returncode != 0:
            pytest.skip("running as root and this file system has no immutable flag")
    else:
        target.chmod(0o444)
    try:
        with pytest.raises(PermissionError, match="File access denied") as raised:
            ds1grid.new(3, 3).save(target)
        assert isinstance(raised.value, ds1grid.FileError)
        assert raised.value.errno in (errno.EACCES, errno.EPERM)
    finally:
        if os.geteuid() == 0:
            subprocess.run(["chattr", "-i", target])
    assert target.read_bytes() == SAMPLE.read_bytes()
    assert os.listdir(tmp_path) == ["ro.ds1"]
