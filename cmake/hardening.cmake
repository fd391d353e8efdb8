# Hardened programs.
#
# Linux: what Debian's dpkg-buildflags gives with hardening=+all (the stack
# protector, FORTIFY_SOURCE, format checks, RELRO and immediate binding; PIE
# is the compilers' default on Debian), and what newer Debian releases add
# to it: stack-clash protection and, on x86, control-flow protection.
# FORTIFY_SOURCE needs the optimizer, and is left out under the sanitizers,
# which check every access themselves.
#
# Windows (mingw-w64): ASLR (DYNAMIC_BASE, and HIGH_ENTROPY_VA for 64-bit
# programs), DEP (NX_COMPAT), TERMINAL_SERVER_AWARE and the stack protector,
# whose runtime (libssp) the static link puts into the program.
if(WIN32)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--nxcompat LINKER:--tsaware)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(LINKER:--high-entropy-va)
  endif()
else()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection
                      -Wformat -Werror=format-security -Wdate-time)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  if(NOT DS1_SANITIZE AND NOT DS1_FUZZ)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
