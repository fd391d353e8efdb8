#include "tclipboard.h"

#include <algorithm>
#include <new>

#include "lasterror.h"
#include "win32controls.h"

TClipboard Clipboard;

namespace {

// The clipboard, open for this program while the object lives. Another
// program may hold it for a moment: a few tries, then the system's error.
class openclipboard {
public:
    openclipboard()
    {
        HWND owner = mainform() ? mainform() : ::GetActiveWindow();
        for (int attempt = 1; !::OpenClipboard(owner); ++attempt) {
            if (attempt == 10)
                throw lasterror();
            ::Sleep(20);
        }
    }
    ~openclipboard() { ::CloseClipboard(); }
    openclipboard(const openclipboard&) = delete;
    openclipboard& operator=(const openclipboard&) = delete;
};

// A memory block locked while the object lives; units() is null when it
// could not be locked.
class lockedmemory {
public:
    explicit lockedmemory(HGLOBAL memory) : memory_(memory), units_(static_cast<wchar_t*>(::GlobalLock(memory))) {}
    ~lockedmemory()
    {
        if (units_)
            ::GlobalUnlock(memory_);
    }
    lockedmemory(const lockedmemory&) = delete;
    lockedmemory& operator=(const lockedmemory&) = delete;
    wchar_t* units() const { return units_; }

private:
    HGLOBAL memory_;
    wchar_t* units_;
};

// Movable memory holding units and a terminating zero, for the clipboard to
// take; std::bad_alloc when there is no room for it.
HGLOBAL textmemory(const std::wstring& units)
{
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(wchar_t));
    if (!memory)
        throw std::bad_alloc();
    {
        const lockedmemory locked(memory);
        if (wchar_t* to = locked.units()) {
            std::copy(units.begin(), units.end(), to);
            to[units.size()] = L'\0';
            return memory;
        }
    }
    ::GlobalFree(memory);
    throw std::bad_alloc();
}

}  // namespace

std::string TClipboard::AsText() const
{
    openclipboard open;
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return {};
    const lockedmemory locked(data);
    const wchar_t* units = locked.units();
    if (!units)
        return {};
    // up to the terminating zero, within the memory block
    const std::size_t most = ::GlobalSize(data) / sizeof(wchar_t);
    return utf8of(std::wstring(units, std::find(units, units + most, L'\0')));
}

void TClipboard::AsText(const std::string& text)
{
    // the text is ready before the clipboard is touched, so that a lack
    // of memory leaves it as it was
    HGLOBAL memory = textmemory(wide(text));
    try {
        openclipboard open;
        // the clipboard owns the memory once it takes it
        if (!::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, memory))
            throw lasterror();
    } catch (...) {
        ::GlobalFree(memory);
        throw;
    }
}
