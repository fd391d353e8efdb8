# The time every file of a package carries: SOURCE_DATE_EPOCH when it is set,
# otherwise the time of the last commit of the sources SOURCE. It is set in
# the environment, for cpack too.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${SOURCE} is not a git checkout: set SOURCE_DATE_EPOCH to the sources' time")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
set(DS1_SOURCE_DATE $ENV{SOURCE_DATE_EPOCH})
