// Stop requests on Windows: Ctrl+C, Ctrl+Break and a closed console caught
// by a console control handler and remembered. A write to a closed pipe
// fails as it is, without a signal.
#include "io/stoprequests.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<DWORD> received{0};  // the event that came, plus one; or 0

BOOL WINAPI remember(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    received.store(event + 1);
    return TRUE;
}

}  // namespace

stoprequests::stoprequests()
{
    received = 0;
    ::SetConsoleCtrlHandler(remember, TRUE);
}

stoprequests::~stoprequests()
{
    ::SetConsoleCtrlHandler(remember, FALSE);
}

bool stoprequests::asked()
{
    return received.load() != 0;
}

void stoprequests::endasasked()
{
    if (received.load() != 0)
        ::ExitProcess(STATUS_CONTROL_C_EXIT);  // what Ctrl+C ends a console program with
}
