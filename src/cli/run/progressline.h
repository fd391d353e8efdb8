// The progress of a run over many files, as one line on a terminal that is
// written over in place: "1200 of 2000 files, 117.4 MB, 512.3 MB/s, 1 s left".
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class progressline {
public:
    // A line for files files of bytes bytes in all, on to (a terminal), or
    // none at all when shown is false.
    progressline(std::ostream& to, bool shown, std::size_t files, std::uint64_t bytes);
    ~progressline() { clear(); }
    progressline(const progressline&) = delete;
    progressline& operator=(const progressline&) = delete;

    // done files of bytes bytes are done: the line shows it once the run has
    // lasted half a second, rewritten at most ten times a second.
    void update(std::size_t done, std::uint64_t bytes);
    // Takes the line away, so that other text can be written (the next
    // update draws it again).
    void clear();

    // The line's text after elapsed seconds.
    static std::string text(std::size_t done, std::size_t files, std::uint64_t bytes, std::uint64_t total,
                            double elapsed);

private:
    using clock = std::chrono::steady_clock;
    std::ostream& to_;
    const bool shown_;
    const std::size_t files_;
    const std::uint64_t bytes_;
    const clock::time_point start_ = clock::now();
    clock::time_point drawn_{};
    std::size_t width_ = 0;  // of the line on the terminal; 0 when there is none
};
