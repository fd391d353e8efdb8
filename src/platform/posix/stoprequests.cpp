// Stop requests on POSIX systems: SIGINT, SIGTERM and SIGHUP caught and
// remembered, SIGPIPE ignored (a write to a closed pipe then fails with
// EPIPE), the former handlers put back afterwards.
#include "io/stoprequests.h"

#include <atomic>
#include <csignal>
#include <signal.h>

namespace {

constexpr int caught[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> received{0};  // the signal that came, or 0
struct sigaction before[3], beforepipe;

extern "C" void remember(int signal)
{
    received.store(signal, std::memory_order_relaxed);
}

}  // namespace

stoprequests::stoprequests()
{
    received = 0;
    struct sigaction action = {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write under way goes on
    for (int k = 0; k < 3; ++k)
        ::sigaction(caught[k], &action, &before[k]);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &beforepipe);
}

stoprequests::~stoprequests()
{
    for (int k = 0; k < 3; ++k)
        ::sigaction(caught[k], &before[k], nullptr);
    ::sigaction(SIGPIPE, &beforepipe, nullptr);
}

bool stoprequests::asked()
{
    return received.load(std::memory_order_relaxed) != 0;
}

void stoprequests::endasasked()
{
    const int signal = received.load();
    if (!signal)
        return;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}
