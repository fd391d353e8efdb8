#include "withoutgil.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The interpreter's ending, as this module's threads see it: set once by
// endcalls (the script's last atexit call) and never again; and how many
// threads are taking the lock back meanwhile. Shared by every thread of
// the process, as the interpreter is.
std::atomic<bool> scriptended{false};
std::atomic<int> comingback{0};

bool ending()
{
#if PY_VERSION_HEX >= 0x030D0000
    return scriptended.load() || Py_IsFinalizing() != 0;
#else
    return scriptended.load() || _Py_IsFinalizing() != 0;
#endif
}

[[noreturn]] void waitforever()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

void takegilback(PyThreadState* saved)
{
    // Taking the lock back once the interpreter ends would end the thread
    // from inside PyEval_RestoreThread, unwinding it through this module's
    // frames; after the script's end the thread waits instead, as the
    // process ends around it. endcalls waits for the threads that were
    // taking the lock back before it, so that none is in PyEval_RestoreThread
    // once the interpreter ends.
    comingback.fetch_add(1);
    if (ending()) {
        comingback.fetch_sub(1);
        comingback.notify_all();
        waitforever();
    }
    PyEval_RestoreThread(saved);
    if (comingback.fetch_sub(1) == 1 && scriptended.load())
        comingback.notify_all();
}

void endcalls()
{
    scriptended.store(true);
    PyThreadState* const saved = PyEval_SaveThread();
    for (int n = comingback.load(); n != 0; n = comingback.load())
        comingback.wait(n);
    PyEval_RestoreThread(saved);
}
