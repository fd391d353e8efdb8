// Work on many files at once, on a pool of threads, its output written in
// the files' order whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "format/ds1error.h"
#include "io/textfile.h"

// How the work on one file ended: well, or with the failure that stopped it.
struct fileoutcome {
    std::optional<ds1error> failure;
    bool outofmemory = false;  // the failure is the program's want of memory, not the file's
    std::uint64_t bytes = 0;   // the file's
};

// Runs work(i, put) for each i from 0 to count - 1 on `threads` threads (at
// most count of them). The text that work gives put goes to write on the
// calling thread, in the order of i: each file's text whole, in the order
// it was put, before the next file's; then done(i, outcome), also there, as
// soon as the file and all before it are done. The text of the file whose
// turn it is is written as it comes; other files' text waits for its turn,
// but no more than a few megabytes a thread of it at once: a thread whose
// text would go over that waits until its file's turn comes, so that memory
// stays bounded whatever the files print. Between them, about ten times a
// second, tick() runs on the calling thread; when it returns false no file
// is started any more, and the files started are finished, their text
// written and their outcomes given, before eachfile returns. Whatever work
// throws is the file's failure (outofmemory for std::bad_alloc); text it
// put before that is written. An exception from write, done or tick stops
// the work (the files being worked on are finished first, their text
// dropped) and leaves eachfile.
void eachfile(std::size_t count, int threads,
              const std::function<fileoutcome(std::size_t i, const textsink& put)>& work, const textsink& write,
              const std::function<void(std::size_t i, fileoutcome& outcome)>& done, const std::function<bool()>& tick);
