# Header-only libraries. A Debian library such as nlohmann-json keeps its
# headers in a folder of its own under the build machine's /usr/include; a
# cross compiler that searched /usr/include itself would also find the build
# machine's C library headers. So a cross build gets a copy of just the
# library's own folder, under headeronly/ in the build tree, and searches
# that; a native build searches the system's folders as usual.
#
#   ds1_headeronly(TARGET HEADER PACKAGE)
#     TARGET:  an INTERFACE library that the users link
#     HEADER:  one of the library's headers as the code includes it, its
#              first folder the library's own (nlohmann/json.hpp)
#     PACKAGE: the Debian package that holds it, for the message when it
#              is missing
function(ds1_headeronly target header package)
  string(REGEX MATCH "^[^/]+" own "${header}")
  if(own STREQUAL header)
    message(FATAL_ERROR "ds1_headeronly(${target} ${header}): the header must lie in the library's own folder")
  endif()
  # found on the build machine, also by a cross build
  find_path(DS1_HEADERS_${target} "${header}" PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
  if(NOT DS1_HEADERS_${target})
    message(FATAL_ERROR "${header} not found: scripts/setup installs ${package}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    file(COPY "${DS1_HEADERS_${target}}/${own}" DESTINATION "${CMAKE_BINARY_DIR}/headeronly")
    target_include_directories(${target} SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/headeronly")
  endif()
endfunction()
