"""Map files (.ds1) for scripts: the document of the ds1grid window and of
ds1tool, with its cells as NumPy arrays.

    import ds1grid
    doc = ds1grid.load("town.ds1")
    doc.map(1)[2:5, 3:8] = (152, 0, 0, 0)    # rows 2 to 4, columns 3 to 7
    print(doc.count("152,*,*,*"))
    doc.save("town.ds1")

load, new, build and frombytes give a Document. Errors are ds1grid.Error
with the program's own message: FileError (an OSError, with errno,
strerror and filename as Python gives them; FileNotFoundError and
PermissionError among its subclasses) for a file that can't be read or
written, BadValueError (a ValueError) for a value that is refused.
"""

from ._errors import (
    BadValueError,
    Error,
    FileError,
    FileExistsError,
    FileNotFoundError,
    IsADirectoryError,
    NotADirectoryError,
    PermissionError,
)
from ._ds1grid import Document, DocumentLock, __version__, build, frombytes, load, new

# The names a star import gives; the subclasses of FileError are left out,
# as they would hide Python's own classes of the same names.
__all__ = ["BadValueError", "Document", "DocumentLock", "Error", "FileError", "build", "frombytes", "load", "new"]

for _name in __all__ + ["FileExistsError", "FileNotFoundError", "IsADirectoryError", "NotADirectoryError",
                        "PermissionError"]:
    globals()[_name].__module__ = __name__  # ds1grid.Document, not ds1grid._ds1grid.Document
del _name
