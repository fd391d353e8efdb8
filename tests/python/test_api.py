"""The module as a script sees it: the stub file names what the module has,
every function says what it does, and the errors are what they say."""

import ast

import ds1grid
from conftest import SOURCE

STUB = ast.parse((SOURCE / "src" / "python" / "ds1grid" / "__init__.pyi").read_text())


def names(body):
    found = set()
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            found.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            found.add(node.target.id)
    return {n for n in found if not n.startswith("_") or n in ("__len__", "__version__")}


def public(obj):
    return {n for n in vars(obj) if not n.startswith("_") or n == "__len__"}


def test_the_stub_names_what_the_module_has():
    assert names(STUB.body) == public(ds1grid) | {"__version__"}
    document = next(n for n in STUB.body if isinstance(n, ast.ClassDef) and n.name == "Document")
    assert names(document.body) == public(ds1grid.Document)


def test_everything_says_what_it_does():
    for obj in (ds1grid, ds1grid.Document, ds1grid.Error, ds1grid.FileError, ds1grid.BadValueError):
        assert len(obj.__doc__) > 40, obj
    for name in public(ds1grid.Document) | {"load", "new", "build"}:
        doc = (getattr(ds1grid.Document, name, None) or getattr(ds1grid, name)).__doc__
        # past pybind11's signature, a sentence of its own
        assert doc and len(doc.split("\n\n", 1)[-1].strip()) > 20, name


def test_the_errors():
    assert issubclass(ds1grid.FileError, ds1grid.Error) and issubclass(ds1grid.FileError, OSError)
    assert issubclass(ds1grid.BadValueError, ds1grid.Error) and issubclass(ds1grid.BadValueError, ValueError)
    assert not issubclass(ds1grid.BadValueError, OSError) and not issubclass(ds1grid.FileError, ValueError)
    assert ds1grid.FileError.__module__ == "ds1grid"
    e = ds1grid.FileError("Disk full.")
    assert str(e) == "Disk full." and e.code is None
