// The operating system's side of file work: open files, their reads and
// writes. Each platform implements it in its own folder under src/platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "format/ds1error.h"

// An open file: a descriptor on POSIX systems, a HANDLE on Windows.
using nativefile = std::intptr_t;
// No file; -1 on both.
constexpr nativefile nofile = -1;

// Opens an existing file for reading only, sharing it with other programs;
// a ds1error when it can't.
nativefile fileopenread(const std::string& path);

// The program's standard input, for reading; not to be closed.
nativefile standardinput();

// The program's standard output and standard error; not to be closed.
nativefile standardoutput();
nativefile standarderror();

// Whether f is a terminal that a person reads (a console on Windows).
bool fileisterminal(nativefile f);

// Closes f; a failure is ignored (use it after reading, or to give up).
void fileclose(nativefile f);

// Up to n bytes from f; 0 at its end. path is the file's name for errors.
std::size_t fileread(nativefile f, std::uint8_t* dst, std::size_t n, const std::string& path);

// How many bytes a regular file holds past f's position; 0 when unknown.
std::size_t fileleft(nativefile f);

// All n bytes to f; "Disk full" when it takes no more.
void filewrite(nativefile f, const std::uint8_t* p, std::size_t n, const std::string& path);

// Back to f's first byte.
void filerewind(nativefile f, const std::string& path);

// Ends f at its position: whatever lies past it is cut off.
void fileend(nativefile f, const std::string& path);

// What made the program's last write to standard output (std::cout) fail,
// asked right after it failed: "Broken pipe" when its reader has gone (a
// closed pipe), "Disk full" when the system tells nothing else.
ds1error lastoutputfailure();

// Everything written to f onto the disk.
void filesync(nativefile f, const std::string& path);
