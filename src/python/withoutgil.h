// Work done with the interpreter's lock let go, so that a script's other
// threads run meanwhile, and the lock taken back after it, unless the
// interpreter is ending.
#pragma once

#include <Python.h>

#include <exception>
#include <optional>
#include <type_traits>

// Takes the interpreter's lock back for the thread that let it go as
// saved. Once the script has ended (a daemon thread still in a call as the
// script ends), the thread never takes it back: it waits, quietly, for the
// process to end, and no lock, guard or destructor of this module lies in
// its way.
void takegilback(PyThreadState* saved);

// The script's end, as its last atexit call (with the interpreter's lock):
// the threads in calls never take the lock again, and those taking it back
// already have it before the interpreter ends.
void endcalls();

// work() without the interpreter's lock; work touches no Python object. An
// exception of work's comes after the lock is back; its result is a value.
template <class work_t>
auto withoutgil(work_t&& work) -> std::invoke_result_t<work_t&>
{
    using result_t = std::invoke_result_t<work_t&>;
    static_assert(!std::is_reference_v<result_t>, "withoutgil gives a value");
    PyThreadState* const saved = PyEval_SaveThread();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<result_t>) {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        takegilback(saved);
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<result_t> result;
        try {
            result.emplace(work());
        } catch (...) {
            failure = std::current_exception();
        }
        takegilback(saved);
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}
