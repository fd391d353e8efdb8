#include "tapplication.h"

#include <ole2.h>

#include <deque>

#include "format/ds1error.h"
#include "win32controls.h"

namespace {

std::deque<std::function<void()>> queued;

}  // namespace

void TApplication::Initialize(int, char**)
{
    // COM on the window's thread, once: screen readers' objects
    // (LresultFromObject) and the controls' names (accessiblename.cpp)
    static const HRESULT ole = ::OleInitialize(nullptr);
    (void)ole;

    // the arguments from the program's own UTF-16 command line: argv holds
    // them in the ANSI code page, which cannot spell every name
    Params.clear();
    int count = 0;
    if (LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            Params.push_back(utf8of(args[i]));
        ::LocalFree(args);
    }

    // the program file's name without folder and extension
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    ExeName = utf8of(path);
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    Title = utf8of(name);
}

void TApplication::Queue(std::function<void()> handler)
{
    queued.push_back(std::move(handler));
    if (HWND form = mainform())
        ::PostMessageW(form, queuedmessage, 0, 0);
    else
        ::PostThreadMessageW(::GetCurrentThreadId(), queuedmessage, 0, 0);
}

void runqueued()
{
    while (!queued.empty()) {
        // Taken out before it runs, so that a handler that opens a nested message loop is not
        // started a second time.
        const std::function<void()> handler = std::move(queued.front());
        queued.pop_front();
        guarded(handler);
    }
}

bool formmessage(MSG& msg)
{
    // A message posted to the thread has no window, so DispatchMessageW would drop it.
    if (msg.message == queuedmessage && !msg.hwnd) {
        runqueued();
        return true;
    }
    if (previewkey(msg))
        return true;
    HWND form = mainform();
    return form && ::IsDialogMessageW(form, &msg);
}

int TApplication::Run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (formmessage(msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

void TApplication::showerror(const std::string& text)
{
    ::MessageBoxW(ownerwindow(), wide(text).c_str(), wide(Title).c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::ShowMessage(const std::string& caption, const std::string& text)
{
    // the box's lines end with CR LF
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ::MessageBoxW(ownerwindow(), wide(lines).c_str(), wide(caption).c_str(), MB_OK | MB_ICONINFORMATION);
}

void TApplication::OpenDocument(const std::string& path)
{
    // the shell takes backslashes between folders
    std::wstring file = wide(path);
    for (wchar_t& c : file)
        if (c == L'/')
            c = L'\\';
    const auto done = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(ownerwindow(), L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (done <= 32)
        throw ds1error(ioerr::unexpected, "The system has no viewer for " + path);
}
