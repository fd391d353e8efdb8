#include "longpath.h"

#include <windows.h>

namespace {

// Room left for a save's temporary file beside the target: a dot before the
// name and a dot and up to eight digits after it.
constexpr std::size_t temporaryroom = 10;

bool startswith(const std::wstring& s, const wchar_t* head)
{
    return s.rfind(head, 0) == 0;
}

}  // namespace

std::wstring longpath(const std::wstring& name)
{
    // \\?\ names go to the API as they are
    if (startswith(name, L"\\\\?\\"))
        return name;
    // the name as the API would make it absolute (a short relative name in
    // a deep current folder can be long too), with backslashes and without
    // . and .., which a \\?\ name would take literally
    std::wstring full(name.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (n == 0)
            return name;  // the API gives this name its own error
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n);
    }
    // short names, and devices (\\.\), as they are
    if (full.size() + temporaryroom < MAX_PATH || startswith(full, L"\\\\.\\") || startswith(full, L"\\\\?\\"))
        return name;
    if (startswith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}
