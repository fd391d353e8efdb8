# The Windows packages of the build BUILD, into BUILD/packages, from its
# programs installed stripped into BUILD/packages/stage:
#   NAME.zip   README.txt, LICENSE.txt and bin/ (with the manual in
#              bin/manual/) at its top, its members sorted
#   NAME.msi   the installer (wixl, from WXS; when the build has the window)
# Every file in them carries the time of the sources' last commit.
#   cmake -D BUILD=DIR -D SOURCE=DIR -D NAME=NAME
#         [-D WXS=FILE -D ARCH=x86|x64 -D NAMESPACE=UUID] -P packages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../sourcedate.cmake)
set(out ${BUILD}/packages)
set(stage ${out}/stage)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
list(SORT files)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${out}/${NAME}.zip --format=zip
                        -- ${files}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${out}/${NAME}.zip")

if(NOT WXS)
  message(STATUS "No installer: the build has no window")
  return()
endif()
find_program(wixl wixl)
find_program(msibuild msibuild)
find_program(msiinfo msiinfo)
find_program(faketime faketime)
if(NOT wixl OR NOT msibuild OR NOT msiinfo OR NOT faketime)
  message(FATAL_ERROR "wixl, msibuild, msiinfo or faketime is missing: scripts/setup installs them")
endif()
set(msi ${out}/${NAME}.msi)
# wixl finds the files by names relative to its folder: the stage, and the
# icon beside it. They go into the installer's cabinet with their times, and
# wixl and msibuild write the time they run into it: all of them are the
# sources' time (faketime's clock stands still at it).
file(COPY_FILE ${SOURCE}/packaging/ds1grid.ico ${out}/ds1grid.ico)
# the manual's files, a part each (its code derived from the file's name,
# as installer.cmake derives the others), into WXS's folder manual
file(GLOB manual RELATIVE ${stage}/bin/manual ${stage}/bin/manual/*)
list(SORT manual)
set(parts "")
set(refs "")
set(win64 no)
if(ARCH STREQUAL "x64")
  set(win64 yes)
endif()
foreach(file ${manual})
  string(UUID guid NAMESPACE ${NAMESPACE} NAME "component manual/${file} ${ARCH}" TYPE SHA1 UPPER)
  string(MAKE_C_IDENTIFIER "manual_${file}" id)
  string(APPEND parts "<Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"${win64}\">"
                      "<File Id=\"${id}\" Name=\"${file}\" Source=\"bin/manual/${file}\" KeyPath=\"yes\"/></Component>\n")
  string(APPEND refs "<ComponentRef Id=\"${id}\"/>\n")
endforeach()
file(READ ${WXS} wxs)
string(REPLACE "<!-- the manual's files -->" "${parts}" wxs "${wxs}")
string(REPLACE "<!-- the manual's parts -->" "${refs}" wxs "${wxs}")
set(WXS ${out}/ds1grid.wxs)
file(WRITE ${WXS} "${wxs}")
execute_process(COMMAND touch -d @${DS1_SOURCE_DATE} ${out}/ds1grid.ico ${files} WORKING_DIRECTORY ${stage}
                COMMAND_ERROR_IS_FATAL ANY)
string(TIMESTAMP time "%Y-%m-%d %H:%M:%S" UTC)
set(attime ${CMAKE_COMMAND} -E env TZ=UTC ${faketime} -f ${time})
execute_process(COMMAND ${attime} ${wixl} -a ${ARCH} -o ${msi} ${WXS} WORKING_DIRECTORY ${stage}
                COMMAND_ERROR_IS_FATAL ANY)
# wixl gives the package a random code; it gets one for each version, word
# size and time of the sources instead, the summary's other fields kept
string(UUID code NAMESPACE ${NAMESPACE} NAME "package ${NAME} ${DS1_SOURCE_DATE}" TYPE SHA1 UPPER)
execute_process(COMMAND ${msiinfo} suminfo ${msi} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
foreach(field Subject Author Template)
  if(NOT summary MATCHES "\n${field}: ([^\n]*)\n")
    message(FATAL_ERROR "${msi}: the summary has no ${field}")
  endif()
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
execute_process(COMMAND ${attime} ${msibuild} ${msi} -s "${Subject}" "${Author}" "${Template}" "{${code}}"
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${msi}")
