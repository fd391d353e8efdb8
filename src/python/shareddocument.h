// A document that a script shares: between its Document object and the
// NumPy arrays that are views of its cells, and between the script's
// threads, which call into it with the interpreter's lock let go.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <utility>

#include "format/ds1.h"

class shareddocument {
public:
    explicit shareddocument(std::unique_ptr<ds1t> ds1) : ds1_(std::move(ds1)) {}

    // work(const ds1t&), while nothing changes the document; other readings
    // run beside it.
    template <class work_t>
    decltype(auto) reading(work_t&& work) const
    {
        std::shared_lock hold = readlock();
        return work(std::as_const(*ds1_));
    }

    // work(ds1t&), alone. It changes what the document holds but not where
    // its cells lie or how many there are, so views stay views.
    template <class work_t>
    decltype(auto) changing(work_t&& work)
    {
        std::unique_lock hold = writelock();
        return work(*ds1_);
    }

    // work(ds1t&), alone, on a copy of the document, which becomes the
    // document unless work throws (then nothing changes): a resize, another
    // set of maps. Its cells are always new storage, whatever work did, and
    // the old cells stay where they were for the views made of them until
    // the last of those goes: such a view no longer shows the document, but
    // it never shows freed memory.
    template <class work_t>
    void reshaping(work_t&& work)
    {
        std::unique_lock hold = writelock();
        auto fresh = std::make_shared<ds1t>(std::as_const(*ds1_));
        work(*fresh);
        ds1_ = std::move(fresh);
    }

    // The document as it is now, kept for as long as the pointer lives (by a
    // view of its cells).
    std::shared_ptr<ds1t> current() const
    {
        std::shared_lock hold = readlock();
        return ds1_;
    }

    // The document held by this thread alone until release (a script's
    // `with doc.lock():`), as a change holds it; the calls of this thread
    // meanwhile go ahead as if they held it. Held again by the thread that
    // holds it, it is let go at the last release. release is false when this
    // thread does not hold it.
    void hold()
    {
        if (mine()) {
            ++depth_;
            return;
        }
        std::unique_lock taken = writelock();
        held_ = std::move(taken);
        owner_ = std::this_thread::get_id();
        depth_ = 1;
    }
    bool release()
    {
        if (!mine())
            return false;
        if (--depth_ == 0) {
            owner_ = std::thread::id();
            held_.unlock();
        }
        return true;
    }

private:
    // Whether this thread holds the document (only the holder sets the owner
    // to its own id, and back).
    bool mine() const { return owner_.load() == std::this_thread::get_id(); }

    // A change waits for the readings under way, and readings that come
    // after it wait for it, so that threads that read all the time cannot
    // keep it waiting: a reading passes the gate, which a change holds
    // while it waits. Neither waits in the thread that holds the document.
    std::shared_lock<std::shared_mutex> readlock() const
    {
        if (mine())
            return {};
        {
            std::lock_guard pass(gate_);
        }
        return std::shared_lock(lock_);
    }
    std::unique_lock<std::shared_mutex> writelock() const
    {
        if (mine())
            return {};
        std::lock_guard wait(gate_);
        return std::unique_lock(lock_);
    }

    std::shared_ptr<ds1t> ds1_;
    mutable std::mutex gate_;
    mutable std::shared_mutex lock_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;                             // the holder's holds
    std::unique_lock<std::shared_mutex> held_;  // the holder's lock
};
