/*
 * Names the program after its executable, runs the message loop until it ends, and shows errors in
 * a message box titled with that name.
 */
#include "tapplication.h"

#include "win32controls.h"

void TApplication::Initialize()
{
    // the program file's name without folder and extension
    std::wstring path(MAX_PATH, L'\0');
    // A path that doesn't fit is cut and the returned length equals the buffer size, so the buffer
    // doubles until the length is smaller.
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    // A dot in first place is part of the name, not the start of an extension.
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    Title = utf8of(name);
}

int TApplication::Run()
{
    MSG msg;
    // Zero means the quit message and -1 an error; both end the loop.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab and the arrows move the focus through the form's controls
        HWND form = mainform();
        if (form && ::IsDialogMessageW(form, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

void TApplication::showerror(const std::string& text)
{
    HWND owner = ::GetActiveWindow();
    ::MessageBoxW(owner, wide(text).c_str(), wide(Title).c_str(), MB_OK | MB_ICONSTOP);
}
