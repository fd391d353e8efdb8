# The Debian package that `cpack` makes from the install rules (the Windows
# packages are made by win32/packages.cmake).
set(CPACK_PACKAGE_NAME ds1grid)
set(CPACK_PACKAGE_VENDOR "the ds1grid authors")
set(CPACK_PACKAGE_CONTACT "${DS1_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for .ds1 map files, with the command-line tool ds1tool")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ds1grid shows the maps of a .ds1 file as grids of one-character cells,"
    "shows a cell's four property bytes, copies or moves cells by dragging,"
    "saves the file back byte for byte and exports its end part. ds1tool does"
    "the same from a shell.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# dpkg-shlibdeps works the dependencies out from the programs' libraries
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# what the Debian package holds beyond the install rules: lintian's overrides
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/prebuild.cmake)

# With the Python module, a second package: python3-ds1grid, the module for
# Debian's Python 3 alone, without the window's libraries. Debian keeps each
# Python module in a package of its own named after it, which depends on the
# Python versions it is built for.
if(TARGET ds1grid_python)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL ds1grid pythonpackage)
  set(CPACK_DEBIAN_DS1GRID_PACKAGE_NAME ds1grid)
  set(CPACK_DEBIAN_DS1GRID_FILE_NAME DEB-DEFAULT)
  # each package's summary on the first line of its description (cpack
  # would put this one's before both)
  set(CPACK_DEBIAN_DS1GRID_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
  set(CPACK_DEBIAN_PYTHONPACKAGE_PACKAGE_NAME python3-ds1grid)
  set(CPACK_DEBIAN_PYTHONPACKAGE_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PYTHONPACKAGE_PACKAGE_SECTION python)
  string(REPLACE "." ";" version "${DS1_PYTHON_VERSION}")
  list(GET version 0 major)
  list(GET version 1 minor)
  math(EXPR next "${minor} + 1")
  set(CPACK_DEBIAN_PYTHONPACKAGE_PACKAGE_DEPENDS
      "python3 (>= ${major}.${minor}~), python3 (<< ${major}.${next}), python3-numpy")
  string(JOIN "\n" CPACK_DEBIAN_PYTHONPACKAGE_DESCRIPTION
      "Python module for .ds1 map files, the document of ds1grid and ds1tool"
      "The module ds1grid loads, makes and saves .ds1 map files as ds1grid and"
      "ds1tool do, byte for byte and safely, with each file's cells as a NumPy"
      "array that is a view of the document's own bytes; it finds, counts and"
      "replaces cells by their bytes, counts a map's distinct cells, draws maps"
      "as PNG pictures and gives the JSON text form of ds1tool dump.")
endif()

include(CPack)
