#include "tmemo.h"

#include <vector>

#include "win32controls.h"

namespace {

// The memo's lines: its text split at the line ends.
std::vector<std::string> lines(const TMemo& memo)
{
    const std::string text = windowtext(hwnd(memo));
    std::vector<std::string> result;
    if (text.empty())
        return result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        result.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return result;
        start = end + 2;
    }
}

}  // namespace

TMemo::TMemo(TForm& parent)
{
    // no horizontal scrolling, so that it wraps at word boundaries
    attach(parent, impl_, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE);
    // no limit of its own on the text's length
    ::SendMessageW(impl_->hwnd, EM_SETLIMITTEXT, 0, 0);
}

void TMemo::TLines::Clear()
{
    ::SetWindowTextW(hwnd(memo_), L"");
}

void TMemo::TLines::Add(const std::string& line)
{
    HWND h = hwnd(memo_);
    const int length = ::GetWindowTextLengthW(h);
    const std::wstring text = (length > 0 ? L"\r\n" : L"") + wide(line);
    ::SendMessageW(h, EM_SETSEL, WPARAM(length), LPARAM(length));
    ::SendMessageW(h, EM_REPLACESEL, FALSE, LPARAM(text.c_str()));
}

int TMemo::TLines::Count() const
{
    return int(lines(memo_).size());
}

std::string TMemo::TLines::operator[](int index) const
{
    const std::vector<std::string> all = lines(memo_);
    return index >= 0 && std::size_t(index) < all.size() ? all[std::size_t(index)] : std::string();
}
