# The Windows programs' resources, compiled by windres from one .rc per
# program: the icon, the version information (the version of project() and
# the copyright line of LICENSE) and the application manifest.
set(numbers "")
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND numbers 0)
  else()
    list(APPEND numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN numbers "," DS1_VERSION_NUMBERS)
list(JOIN numbers "." DS1_VERSION_DOTTED)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/resources)
configure_file(${CMAKE_CURRENT_LIST_DIR}/programinfo.h.in ${resources}/programinfo.h @ONLY)

# The window's controls take the system's theme; ds1tool has none.
string(JOIN "\n" controls6
  "  <dependency>"
  "    <dependentAssembly>"
  "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""
  "                        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>"
  "    </dependentAssembly>"
  "  </dependency>"
  "")
set(dependency_ds1grid "${controls6}")
set(dependency_ds1tool "")
# The window scales itself by the DPI of the monitor it is on.
string(JOIN "\n" dpiaware
  "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"
  "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"
  "")
set(settings_ds1grid "${dpiaware}")
set(settings_ds1tool "")

foreach(program ds1tool ds1grid)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(DS1_PROGRAM ${program})
  set(DS1_MANIFEST_DEPENDENCY "${dependency_${program}}")
  set(DS1_MANIFEST_SETTINGS "${settings_${program}}")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program.manifest.in ${resources}/${program}.manifest @ONLY)
  set(rc ${CMAKE_CURRENT_LIST_DIR}/${program}.rc)
  target_sources(${program} PRIVATE ${rc})
  # windres finds the included .rc, the icon and the manifest through -I
  target_include_directories(${program} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${CMAKE_CURRENT_LIST_DIR};${PROJECT_SOURCE_DIR}/packaging;${resources}>)
  set_property(SOURCE ${rc} TARGET_DIRECTORY ${program} APPEND PROPERTY OBJECT_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/program.rc ${PROJECT_SOURCE_DIR}/packaging/ds1grid.ico
    ${resources}/programinfo.h ${resources}/${program}.manifest)
endforeach()
