// Starts a program and waits for it; each platform implements it beside its
// file work.
#pragma once

#include <string>
#include <vector>

// Runs args[0] with the arguments args[1...] (UTF-8), its input the file in
// (empty when in is ""), and its output and errors written to the files out
// and err; the exit code, or -1 when it did not exit normally.
int runprogram(const std::vector<std::string>& args, const std::string& out, const std::string& err,
               const std::string& in = "");
