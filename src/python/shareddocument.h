// A document that a script shares: between its Document object and the
// NumPy arrays that are views of its cells, and between the script's
// threads, which call into it with the interpreter's lock let go.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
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
    // document when work says that it changed it (a resize, another set of
    // maps). The old cells then stay where they were for the views made of
    // them until the last of those goes: such a view no longer shows the
    // document, but it never shows freed memory. Nothing changes when work
    // throws.
    template <class work_t>
    void reshaping(work_t&& work)
    {
        std::unique_lock hold = writelock();
        auto fresh = std::make_shared<ds1t>(std::as_const(*ds1_));
        if (work(*fresh))
            ds1_ = std::move(fresh);
    }

    // The document as it is now, kept for as long as the pointer lives (by a
    // view of its cells).
    std::shared_ptr<ds1t> current() const
    {
        std::shared_lock hold = readlock();
        return ds1_;
    }

private:
    // A change waits for the readings under way, and readings that come
    // after it wait for it, so that threads that read all the time cannot
    // keep it waiting: a reading passes the gate, which a change holds
    // while it waits.
    std::shared_lock<std::shared_mutex> readlock() const
    {
        {
            std::lock_guard pass(gate_);
        }
        return std::shared_lock(lock_);
    }
    std::unique_lock<std::shared_mutex> writelock()
    {
        std::lock_guard wait(gate_);
        return std::unique_lock(lock_);
    }

    std::shared_ptr<ds1t> ds1_;
    mutable std::mutex gate_;
    mutable std::shared_mutex lock_;
};
