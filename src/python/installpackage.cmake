# `cmake --install`'s step for the package ds1grid, run at install time
# with the prefix given then: the package and its .dist-info into the
# folder from which DS1_PYTHON imports packages for that prefix (sitedir.py),
# or into DS1_PYTHON_PACKAGES under it. Set by the install rule in
# CMakeLists.txt: DS1_PYTHON, DS1_PYTHON_PACKAGES, DS1_SITEDIR, DS1_PACKAGE (the
# built package's folder) and DS1_PACKAGE_FILES (its files), DS1_DISTINFO.
if(DS1_PYTHON_PACKAGES)
  set(dir ${CMAKE_INSTALL_PREFIX}/${DS1_PYTHON_PACKAGES})
else()
  execute_process(COMMAND ${DS1_PYTHON} ${DS1_SITEDIR} ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE dir
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(files)
foreach(file IN LISTS DS1_PACKAGE_FILES)
  list(APPEND files ${DS1_PACKAGE}/${file})
endforeach()
# (file(INSTALL) puts DESTDIR before a folder of its own)
file(INSTALL DESTINATION ${dir}/ds1grid TYPE FILE FILES ${files})
file(INSTALL DESTINATION ${dir} TYPE DIRECTORY FILES ${DS1_DISTINFO})
