# Header-only libraries in a cross build. A Debian library such as
# nlohmann-json keeps its headers in a folder of its own under the build
# machine's /usr/include; a cross compiler that searched /usr/include itself
# would also find the build machine's C library headers. So a cross build
# gets a copy of just the library's own folder, under headeronly/ in the
# build tree, and searches that.
#
#   ds1_headeronly(TARGET FOLDER)
#     TARGET: an INTERFACE library that the users link
#     FOLDER: the library's own header folder on the build machine
#             (/usr/include/nlohmann, /usr/include/stb)
# A native build searches the system's folders as usual and needs nothing.
function(ds1_headeronly target folder)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} not found: scripts/setup installs the package that holds it")
  endif()
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "include" OR name STREQUAL "")
    message(FATAL_ERROR "ds1_headeronly(${target} ${folder}): give the library's own folder, not an include root")
  endif()
  file(COPY "${folder}" DESTINATION "${CMAKE_BINARY_DIR}/headeronly")
  target_include_directories(${target} SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/headeronly")
endfunction()
