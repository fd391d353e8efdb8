# The Debian package of the build BUILD, into BUILD/packages, made by cpack
# with every file's time the time of the sources' last commit.
#   cmake -D BUILD=DIR -D SOURCE=DIR -P packages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../sourcedate.cmake)
file(REMOVE_RECURSE ${BUILD}/packages)
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${BUILD}/packages
                WORKING_DIRECTORY ${BUILD} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${BUILD}/packages/_CPack_Packages)
