// Work on many files at once, on a pool of threads, its results taken in
// the files' order whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "format/ds1error.h"

// What the work on one file gives: its text for standard output, or the
// failure that stopped it.
struct fileoutcome {
    std::string out;
    std::optional<ds1error> failure;
    std::uint64_t bytes = 0;  // the file's
};

// Runs work(i) for each i from 0 to count - 1 on `threads` threads (at most
// count of them), and gives each outcome to done(i, outcome) on the calling
// thread, in the order of i, as soon as it and all before it are done; a
// few outcomes a thread at most wait for their turn, so that memory stays
// bounded. Between them, about ten times a second, tick() runs on the
// calling thread. Whatever work throws is the file's failure. An exception
// from done or tick stops the work (the files being worked on are finished
// first) and leaves eachfile.
void eachfile(std::size_t count, int threads, const std::function<fileoutcome(std::size_t i)>& work,
              const std::function<void(std::size_t i, fileoutcome& outcome)>& done, const std::function<void()>& tick);
