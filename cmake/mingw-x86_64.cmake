# Cross-building for 64-bit Windows with Debian's mingw-w64
# (x86_64-w64-mingw32): the tests' build where 32-bit programs can't run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(DS1_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
