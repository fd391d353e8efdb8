"""The Python package ds1grid for pip and build: its Python, stub and
py.typed from src/python/ds1grid/, and its extension built by CMake, as
pybind11 documents it (the extension a CMake target of the whole tree,
built in a folder of its own for the Python that runs this).

    pip install .                                  # offline: --no-build-isolation
    python3 -m build --wheel

The build's jobs: CMAKE_BUILD_PARALLEL_LEVEL, or every core."""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent
(SOURCE / "build-python").mkdir(exist_ok=True)  # setuptools' own folder, beside CMake's build/
VERSION = re.search(r"project\(ds1grid VERSION ([0-9.]+)", (SOURCE / "CMakeLists.txt").read_text()).group(1)


class CMakeExtension(Extension):
    """An extension that CMake builds: no sources of setuptools' own."""

    def __init__(self, name, target):
        super().__init__(name, sources=[])
        self.target = target


class CMakeBuild(build_ext):
    """Configures the tree without the window, tests or benchmarks for this
    Python, builds the extension's target and takes the file it made."""

    def build_extension(self, ext):
        built = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(built), "-DCMAKE_BUILD_TYPE=Release",
                        "-DDS1_WINDOW=OFF", "-DDS1_TESTS=OFF", "-DDS1_BENCH=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(built), "--target", ext.target, "--parallel", jobs], check=True)
        made = built / "src" / "python" / "ds1grid" / pathlib.Path(self.get_ext_filename(ext.name)).name
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(made, target)


setup(
    version=VERSION,
    packages=["ds1grid"],
    package_dir={"ds1grid": "src/python/ds1grid"},
    package_data={"ds1grid": ["__init__.pyi", "py.typed"]},
    ext_modules=[CMakeExtension("ds1grid._ds1grid", "ds1grid_python")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-python"}, "egg_info": {"egg_base": "build-python"}},
    zip_safe=False,
)
