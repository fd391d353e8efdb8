# Run by cpack on the Debian package's files before it packs them: adds what
# only the package holds, the overrides of lintian's intended findings.
set(root ${CPACK_TEMPORARY_DIRECTORY})
if(CPACK_DEB_COMPONENT_INSTALL)
  # each package's files in a folder of its own
  set(root ${root}/ds1grid)
endif()
set(overrides ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides ${overrides}/ds1grid)
