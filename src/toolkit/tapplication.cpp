#include "tapplication.h"

#include "format/ds1error.h"

TApplication Application;

void TApplication::Handle(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (...) {
        // whatever it is: a ds1error, another exception, or none at all
        showerror(errortext(currenterror().what()));
    }
}

void TApplication::ShowException(const std::exception& e)
{
    showerror(errortext(e.what()));
}
