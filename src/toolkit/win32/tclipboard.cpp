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

}  // namespace

std::string TClipboard::AsText() const
{
    return AsTextUpTo(std::string::npos);
}

std::string TClipboard::AsTextUpTo(std::size_t most) const
{
    openclipboard open;
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return {};
    const auto* units = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!units)
        return {};
    // up to the terminating zero, within the memory block; a unit takes one
    // byte of UTF-8 or more, so no more units than bytes
    const std::size_t held = ::GlobalSize(data) / sizeof(wchar_t);
    const wchar_t* end = std::find(units, units + std::min(held, most), L'\0');
    const std::wstring text(units, end);
    ::GlobalUnlock(data);
    std::string bytes = utf8of(text);
    if (bytes.size() > most)
        bytes.resize(most);
    return bytes;
}

void TClipboard::AsText(const std::string& text)
{
    const std::wstring units = wide(text);
    openclipboard open;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(wchar_t));
    if (!memory)
        throw std::bad_alloc();
    auto* to = static_cast<wchar_t*>(::GlobalLock(memory));
    std::copy(units.begin(), units.end(), to);
    to[units.size()] = L'\0';
    ::GlobalUnlock(memory);
    // the clipboard owns the memory once it takes it
    if (!::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, memory)) {
        const ds1error error = lasterror();
        ::GlobalFree(memory);
        throw error;
    }
}
