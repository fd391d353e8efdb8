"""The package installed each way the manual gives, offline, and imported by
the Python it is for: `cmake --install` where that Python imports
packages for the prefix (/usr, /usr/local, the user's ~/.local); `pip
install .` into a fresh virtual environment; a wheel from `python3 -m
build --wheel` into another; each with its .dist-info, and the manual's
example run by the environment's Python."""

import os
import pathlib
import re
import shutil
import site
import subprocess
import sys

import pytest

from conftest import SAMPLE, SOURCE, runexample

BUILD = pathlib.Path(os.environ["DS1_BUILD"])
CMAKE = os.environ["DS1_CMAKE"]
VERSION = re.search(r"project\(ds1grid VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)
# every step offline: the build's own packages come from Debian's wheels
OFFLINE = {"PIP_NO_INDEX": "1", "PIP_FIND_LINKS": "/usr/share/python-wheels", "PIP_DISABLE_PIP_VERSION_CHECK": "1",
           "CMAKE_BUILD_PARALLEL_LEVEL": "5", "PYTHONDONTWRITEBYTECODE": "1"}


def clean(built=False):
    """The environment without the build's package on PYTHONPATH, and
    unless it is to import the package as built (under the sanitizers, with
    their runtimes preloaded), without what the build's tests preload."""
    left = {"PYTHONPATH"} | (set() if built else {"LD_PRELOAD", "ASAN_OPTIONS"})
    return {**{k: v for k, v in os.environ.items() if k not in left}, **OFFLINE}


def checked(*args, **kwargs):
    run = subprocess.run([str(a) for a in args], capture_output=True, text=True, **kwargs)
    assert run.returncode == 0, run.stdout + run.stderr
    return run.stdout


# What a Python prints of the package it imports: where from, its version
# and its metadata's, and a map loaded with it.
SHOW = """
import importlib.metadata, sys
import ds1grid
print(ds1grid.__file__)
print(ds1grid.__version__, importlib.metadata.version("ds1grid"))
print(ds1grid.load(sys.argv[1]))
"""


def shown(python, folder, env):
    lines = checked(python, "-c", SHOW, SAMPLE, cwd=folder, env=env).splitlines()
    assert lines[1:] == [f"{VERSION} {VERSION}", "<ds1grid.Document: 5 maps of 16 x 10 cells>"]
    return pathlib.Path(lines[0]).parent


@pytest.mark.parametrize("prefix", ["/usr", "/usr/local", "~/.local"])
def test_cmake_install_puts_it_where_python_imports_it(tmp_path, prefix):
    prefix = os.path.expanduser(prefix)
    root = tmp_path / "root"
    checked(CMAKE, "--install", BUILD, "--prefix", prefix, "--component", "python",
            env={**clean(built=True), "DESTDIR": str(root)})
    packages = list(root.rglob("ds1grid/__init__.py"))
    assert len(packages) == 1, packages
    folder = "/" + str(packages[0].parent.parent.relative_to(root))
    # where Debian's Python reads packages for that prefix
    expected = {"/usr": "/usr/lib/python3/dist-packages",
                "/usr/local": f"/usr/local/lib/python{sys.version_info[0]}.{sys.version_info[1]}/dist-packages"}
    assert folder == expected.get(prefix, site.getusersitepackages())
    if prefix != os.path.expanduser("~/.local") or site.ENABLE_USER_SITE:
        assert folder in sys.path or folder == site.getusersitepackages()
    assert (root / folder.lstrip("/") / f"ds1grid-{VERSION}.dist-info" / "METADATA").is_file()
    env = {**clean(built=True), "PYTHONPATH": str(root / folder.lstrip("/"))}
    assert shown(sys.executable, tmp_path, env) == root / folder.lstrip("/") / "ds1grid"


def sources(tmp_path):
    """A copy of the sources to build from (a build writes beside them)."""
    copy = tmp_path / "source"
    shutil.copytree(SOURCE, copy, ignore=lambda folder, names: [
        n for n in names if pathlib.Path(folder) == SOURCE and (n.startswith("build") or n in (".git", "dist"))])
    return copy


def venv(folder):
    """A fresh virtual environment, with the system's packages for NumPy
    (which offline it can't fetch)."""
    checked(sys.executable, "-m", "venv", "--system-site-packages", folder)
    return folder / "bin" / "python"


def works(python, tmp_path):
    """The package as the environment has it: imported from it, seen by pip,
    and the manual's example."""
    env = clean()
    where = shown(python, tmp_path, env)
    assert where.is_relative_to(python.parent.parent), where
    assert (where / "py.typed").is_file() and (where / "__init__.pyi").is_file()
    assert f"ds1grid {VERSION}" in " ".join(checked(python, "-m", "pip", "list", env=env).split())
    example = tmp_path / "example"
    example.mkdir()
    printed, shows = runexample(str(python), example, env)
    assert printed == shows


def test_pip_install_into_a_virtual_environment(tmp_path):
    python = venv(tmp_path / "venv")
    checked(python, "-m", "pip", "install", "--no-build-isolation", sources(tmp_path), env=clean())
    works(python, tmp_path)


def test_a_wheel_into_a_virtual_environment(tmp_path):
    source = sources(tmp_path)
    checked(sys.executable, "-m", "build", "--wheel", "--outdir", tmp_path / "dist", source, env=clean())
    wheels = list((tmp_path / "dist").glob("ds1grid-*.whl"))
    assert [w.name.split("-")[1] for w in wheels] == [VERSION], wheels
    python = venv(tmp_path / "venv")
    checked(python, "-m", "pip", "install", wheels[0], env=clean())
    works(python, tmp_path)
