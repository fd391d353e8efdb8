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

include(CPack)
