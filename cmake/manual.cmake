# The manual (docs/*.md) as HTML pages with their pictures in manual/ beside
# the programs of the build, where Help > Manual finds it when ds1grid runs
# from the build; packaging/ installs it. cmake/manualhtml.py renders it with
# Debian's python3-markdown-it (scripts/setup installs it), the same bytes
# from the same pages. DS1_MANUAL is the folder.
find_program(DS1_MANUAL_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(DS1_MANUAL_PYTHON)
  execute_process(COMMAND ${DS1_MANUAL_PYTHON} -c "import markdown_it" RESULT_VARIABLE nomarkdown
                  OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT DS1_MANUAL_PYTHON OR nomarkdown)
  message(FATAL_ERROR "Debian's python3 with markdown_it not found: scripts/setup installs python3-markdown-it")
endif()
set(DS1_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/manual CACHE INTERNAL "The manual's HTML pages in the build")
file(GLOB pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
add_custom_command(OUTPUT ${DS1_MANUAL}/index.html
  COMMAND ${DS1_MANUAL_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/manualhtml.py ${PROJECT_SOURCE_DIR}/docs ${DS1_MANUAL}
  DEPENDS ${pages} ${PROJECT_SOURCE_DIR}/samples/sample.png ${PROJECT_SOURCE_DIR}/cmake/manualhtml.py
  COMMENT "The manual's pages")
add_custom_target(manual ALL DEPENDS ${DS1_MANUAL}/index.html)
