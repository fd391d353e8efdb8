"""The errors of ds1grid, as the module raises them: Error with the
program's own message and its code, FileError built as Python builds its
own OSError, and BadValueError for a value that is refused."""

import builtins
import os
import sys


def _printable(name):
    """A file's name as str(error) shows it: any bytes that don't decode,
    and any lone surrogate, escaped, so that the text always prints."""
    name = os.fspath(name)
    encoding = sys.getfilesystemencoding()
    if isinstance(name, str):
        try:
            name = os.fsencode(name)
        except UnicodeError:
            return name.encode(encoding, "backslashreplace").decode(encoding)
    return name.decode(encoding, "backslashreplace")


class Error(Exception):
    """An error of ds1grid, with the program's own message.

    str(error) is the message ("Read beyond end of file."), also
    error.message; error.code is the program's number for it: 2 File not
    found, 3 Invalid filename, 4 Too many open files, 5 File access denied,
    100 Read beyond end of file, 101 Disk full, another number for an error
    of the system ("I/O error N"), 1000 a file or text that is refused,
    1002 a value that is refused. Every error pickles with all of its
    attributes.
    """

    def __init__(self, message="", *, code=None):
        super().__init__(message)
        self.message = message
        self.code = code


class BadValueError(Error, ValueError):
    """A value, a pattern or a text that is refused; nothing changed."""


class FileError(Error, OSError):
    """A map file that could not be read or written; the file is as it was.

    Made as Python makes its own OSError: FileError(errno, strerror,
    filename) where the system refused (errno is ENOENT, EACCES, ENOSPC, ...,
    strerror the system's text for it), FileError(message) with errno and
    strerror None where the program's own check refused ("Read beyond end
    of file."). filename is the name as it was given (str, bytes or a
    path); str(error) is "FILE: message", as ds1tool prints it, with any
    bytes of the name that don't decode escaped.

    A missing file raises ds1grid.FileNotFoundError, which is also
    Python's FileNotFoundError; so are PermissionError, IsADirectoryError,
    NotADirectoryError and FileExistsError.
    """

    def __init__(self, *args, message=None, code=None):
        OSError.__init__(self, *args)
        if message is None:
            message = self.strerror if self.strerror is not None else (str(args[0]) if args else "")
        self.message = message
        self.code = code

    def __str__(self):
        if self.filename is None:
            return self.message
        return f"{_printable(self.filename)}: {self.message}"

    def __reduce__(self):
        # OSError's own leaves the file's name out when args is not
        # (errno, strerror)
        state = dict(self.__dict__, filename=self.filename, filename2=self.filename2)
        return type(self), self.args, state


class FileNotFoundError(FileError, builtins.FileNotFoundError):
    """A file or its folder that isn't there (ENOENT)."""


class PermissionError(FileError, builtins.PermissionError):
    """A file that may not be read or written (EACCES, EPERM)."""


class IsADirectoryError(FileError, builtins.IsADirectoryError):
    """A folder where a file was wanted (EISDIR)."""


class NotADirectoryError(FileError, builtins.NotADirectoryError):
    """A file where a folder of the path was wanted (ENOTDIR)."""


class FileExistsError(FileError, builtins.FileExistsError):
    """A file that is there already (EEXIST)."""


_forsystem = {
    builtins.FileNotFoundError: FileNotFoundError,
    builtins.PermissionError: PermissionError,
    builtins.IsADirectoryError: IsADirectoryError,
    builtins.NotADirectoryError: NotADirectoryError,
    builtins.FileExistsError: FileExistsError,
}


def _fileerror(errno, message, code, filename):
    """The error the module raises for a file: of the class that Python
    gives errno (an OSError of errno's own made to find it), or FileError
    where errno is None."""
    if errno is None:
        error = FileError(message, code=code)
        error.filename = filename
        return error
    kind = _forsystem.get(type(builtins.OSError(errno, "")), FileError)
    return kind(errno, os.strerror(errno), filename, message=message, code=code)


def _badvalue(message, code):
    return BadValueError(message, code=code)
