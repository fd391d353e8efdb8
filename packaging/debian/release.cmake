# The release that the packages describe, from the latest entry of the
# changelog: its version must be project()'s, its date is the AppStream
# release's, and who signed it is the Debian package's maintainer. The
# machine-readable copyright file takes the licence's copyright line and
# text.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog} ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${changelog} head LIMIT_COUNT 1)
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT head MATCHES "^ds1grid \\(([^)]+)\\)")
  message(FATAL_ERROR "${changelog}: the first line names no version of ds1grid")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${changelog}: the latest entry is ${CMAKE_MATCH_1}, project() says ${PROJECT_VERSION}")
endif()
if(NOT trailer MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: the latest entry's signature is not ' -- NAME <ADDRESS>  DATE'")
endif()
set(DS1_MAINTAINER "${CMAKE_MATCH_1}")
set(day ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_4})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_3} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
  set(month 0${month})
endif()
set(DS1_RELEASE_DATE "${year}-${month}-${day}")

# the copyright file: the year of the release and the holder of the
# licence's copyright line, and the licence's text after that line as a
# paragraph of the file (each line indented, an empty one as " .")
string(REGEX REPLACE "^Copyright \\([cC]\\) " "${year} " DS1_COPYRIGHT_HOLDER "${DS1_COPYRIGHT}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "${DS1_COPYRIGHT}" start)
string(LENGTH "${DS1_COPYRIGHT}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " DS1_LICENSE_TEXT " ${licence}")
set(DS1_DEBIAN ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${DS1_DEBIAN}/copyright @ONLY)
