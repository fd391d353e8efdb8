"""Prints the folder under PREFIX from which this Python imports packages
installed for that prefix: the user's site-packages for the user's base
(~/.local), else the first of the folders that its install schemes give
for PREFIX (Debian's /usr/lib/python3/dist-packages for /usr, its
/usr/local/lib/python3.X/dist-packages for /usr/local, a virtual
environment's site-packages for its own prefix) that it reads; failing
all, PREFIX/lib/python3.X/site-packages, which it reads when PYTHONPATH
names it.

usage: python3 sitedir.py PREFIX"""

import os
import site
import sys
import sysconfig


def normal(path):
    return os.path.normpath(os.path.abspath(os.path.expanduser(path)))


def sitedir(prefix):
    prefix = normal(prefix)
    if site.ENABLE_USER_SITE and prefix == normal(site.getuserbase()):
        return site.getusersitepackages()
    prefixes = {"base": prefix, "platbase": prefix}
    candidates = [sysconfig.get_path("platlib", scheme, prefixes) for scheme in sysconfig.get_scheme_names()
                  if scheme.startswith("posix") or scheme.startswith("deb") or scheme == "venv"]
    candidates += [sysconfig.get_path("platlib"), *site.getsitepackages()]
    read = {normal(p) for p in sys.path if p}
    for candidate in candidates:
        candidate = normal(candidate)
        if candidate in read and os.path.commonpath([candidate, prefix]) == prefix:
            return candidate
    return sysconfig.get_path("platlib", "posix_prefix", prefixes)


if __name__ == "__main__":
    print(sitedir(sys.argv[1]))
