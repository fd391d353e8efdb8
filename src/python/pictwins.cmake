# ds1_pictwin(LIBRARY): LIBRARY_pic, the same static library compiled
# position-independent for a shared object (the Python module), from the
# same sources with the same options and include folders. ds1tool keeps its
# own copy, compiled for a static position-independent program.
# The libraries it links are the twins of those that have one, and zlib's
# shared library instead of its static one (Debian's libz.a is not built
# for shared objects).
function(ds1_pictwin library)
  get_target_property(dir ${library} SOURCE_DIR)
  get_target_property(sources ${library} SOURCES)
  set(absolute)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    list(APPEND absolute ${path})
    # the options a source file has in its own folder (pngfile.cpp's -O3)
    get_property(options SOURCE ${path} DIRECTORY ${dir} PROPERTY COMPILE_OPTIONS)
    if(options)
      set_property(SOURCE ${path} PROPERTY COMPILE_OPTIONS ${options})
    endif()
  endforeach()
  add_library(${library}_pic STATIC ${absolute})
  set_target_properties(${library}_pic PROPERTIES POSITION_INDEPENDENT_CODE ON
                        # clang-tidy sees each file once, in the library itself
                        EXPORT_COMPILE_COMMANDS OFF)
  get_target_property(includes ${library} INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(${library}_pic PUBLIC ${includes})
  endif()
  get_target_property(links ${library} LINK_LIBRARIES)
  if(links)
    foreach(link IN LISTS links)
      if(TARGET ${link}_pic)
        set(link ${link}_pic)
      elseif(link STREQUAL "${DS1_ZLIB}")
        set(link ZLIB::ZLIB)
      endif()
      target_link_libraries(${library}_pic PUBLIC ${link})
    endforeach()
  endif()
endfunction()
