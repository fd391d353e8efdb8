# The same sources give the same programs in any folder: the source and build
# folders are written into the programs (debug information, __FILE__) as
# "." and "build", and a Windows program's header carries no link time.
# The build folder comes last: it may lie inside the source folder, and the
# last mapping that matches wins.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
