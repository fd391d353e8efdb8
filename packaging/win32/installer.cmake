# The Windows installer's source (ds1grid.wxs), from ds1grid.wxs.in: the
# version; the folder of Program Files and the registry view for the build's
# word size; the codes (GUIDs) of the product and its parts. Each code is
# derived from a fixed name (a name-based UUID), so that every build of the
# same version gives the same codes; the upgrade code and the parts' codes
# stay the same from version to version, the product code changes with it.
if(NOT TARGET ds1grid)
  return()
endif()
set(DS1_MSI_NAMESPACE 6f5c6c2e-0d1b-4a7e-9a51-2f3c8b7d0e41)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(DS1_MSI_ARCH x64)
  set(DS1_MSI_PROGRAMFILES ProgramFiles64Folder)
  set(DS1_MSI_WIN64 yes)
else()
  set(DS1_MSI_ARCH x86)
  set(DS1_MSI_PROGRAMFILES ProgramFilesFolder)
  set(DS1_MSI_WIN64 no)
endif()
string(UUID DS1_MSI_UPGRADE NAMESPACE ${DS1_MSI_NAMESPACE} NAME "upgrade ${DS1_MSI_ARCH}" TYPE SHA1 UPPER)
string(UUID DS1_MSI_PRODUCT NAMESPACE ${DS1_MSI_NAMESPACE} NAME "product ${PROJECT_VERSION} ${DS1_MSI_ARCH}" TYPE SHA1 UPPER)
foreach(part ds1grid.exe ds1tool.exe README.txt LICENSE.txt shortcut)
  string(UUID DS1_MSI_COMPONENT_${part} NAMESPACE ${DS1_MSI_NAMESPACE} NAME "component ${part} ${DS1_MSI_ARCH}" TYPE SHA1 UPPER)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/ds1grid.wxs.in ${CMAKE_CURRENT_BINARY_DIR}/ds1grid.wxs @ONLY)
