# The packages `cpack` makes from the install rules: a Debian package on
# Linux, a zip from the Windows build. scripts/package makes both.
set(CPACK_PACKAGE_NAME ds1grid)
set(CPACK_PACKAGE_VENDOR "the ds1grid authors")
set(CPACK_PACKAGE_CONTACT "the ds1grid authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for .ds1 map files, with the command-line tool ds1tool")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "ds1grid shows the maps of a .ds1 file as grids of one-character cells,"
    "shows a cell's four property bytes, copies or moves cells by dragging,"
    "saves the file back byte for byte and exports its end part. ds1tool does"
    "the same from a shell.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win32)
  # README.txt, LICENSE.txt and bin/ at the top of the zip
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  # dpkg-shlibdeps works the dependencies out from the programs' libraries
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
