// Names longer than the Windows API's old limit of MAX_PATH characters.
#pragma once

#include <string>

// name as the file API takes it whatever the system's long-path setting: a
// name that is (or whose temporary files beside it would be) too long for
// the old limit becomes absolute, with backslashes, behind the \\?\ prefix
// (\\?\UNC\ for a share); any other name is returned as it is.
std::wstring longpath(const std::wstring& name);
