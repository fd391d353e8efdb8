/*
 * Runs event handlers so that a std::exception ends in the error box; an empty handler is skipped.
 */
#include "tapplication.h"

#include "ds1error.h"

TApplication Application;

void TApplication::Handle(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

void TApplication::ShowException(const std::exception& e)
{
    showerror(errortext(e.what()));
}
