#include "withoutgil.h"

#include <chrono>
#include <thread>

namespace {

bool ending()
{
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsFinalizing() != 0;
#else
    return _Py_IsFinalizing() != 0;
#endif
}

}  // namespace

void takegilback(PyThreadState* saved)
{
    // Taking the lock back as the interpreter ends would end the thread
    // from inside PyEval_RestoreThread, unwinding it through this module's
    // frames; the thread waits instead, as the process ends around it.
    while (ending())
        std::this_thread::sleep_for(std::chrono::hours(1));
    PyEval_RestoreThread(saved);
}
