// The cell buffers of the threads over many files: each file's work takes
// one that an earlier file left, or a new one when every one is in use, and
// gives it back when the file is done; as many are made as files are read at
// once. (Not a thread_local buffer: with mingw-w64's threads the destructor
// of a thread's own object runs as the thread ends, after its storage has
// been freed, and now and then frees a wild pointer.)
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "format/readds1.h"

class sparebuffers {
public:
    // A buffer held for the time of one file's work.
    class held {
    public:
        explicit held(sparebuffers& from) : from_(from), buffer_(from.take()) {}
        ~held() { from_.giveback(std::move(buffer_)); }
        held(const held&) = delete;
        held& operator=(const held&) = delete;
        cellbuffer& operator*() { return *buffer_; }

    private:
        sparebuffers& from_;
        std::unique_ptr<cellbuffer> buffer_;
    };

private:
    std::unique_ptr<cellbuffer> take()
    {
        {
            std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                std::unique_ptr<cellbuffer> buffer = std::move(spare_.back());
                spare_.pop_back();
                return buffer;
            }
        }
        return std::make_unique<cellbuffer>();
    }

    void giveback(std::unique_ptr<cellbuffer> buffer) noexcept
    {
        std::lock_guard lock(mutex_);
        try {
            spare_.push_back(std::move(buffer));
        } catch (...) {
            // no room to keep it: it goes, and a later file makes another
        }
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<cellbuffer>> spare_;
};
