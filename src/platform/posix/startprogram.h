// Starting a program without waiting for it, for the tests on POSIX systems
// that send it signals or watch it run (runprogram.h waits).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// args[0] (found on the PATH) started with the arguments args[1...], its
// standard input /dev/null, its standard output the descriptor out and its
// standard error the file err; its process id, or -1.
pid_t startprogram(const std::vector<std::string>& args, int out, const std::string& err);
