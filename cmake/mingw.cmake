# What both mingw-w64 toolchains share; DS1_MINGW_TRIPLET names the target.
# The POSIX thread model, whose standard library has std::mutex (GoogleTest
# needs it); its winpthread is linked in statically like the rest.
set(CMAKE_C_COMPILER ${DS1_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DS1_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DS1_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${DS1_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Linked statically: the programs import Windows' own DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Windows 7 and later (ReplaceFileW, GetTickCount64, ...).
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0601 -DWIN32_LEAN_AND_MEAN -DNOMINMAX")
set(CMAKE_C_FLAGS_INIT "-D_WIN32_WINNT=0x0601 -DWIN32_LEAN_AND_MEAN -DNOMINMAX")


# The compile commands, for the check that the build searches no header
# folder of the build machine (tests/windowsheaders.sh).
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
