// Drives a running ds1grid.exe from outside, as a user would, through its
// windows' handles:
//   smokedriver load SAMPLE MISSING   waits for Form1, opens MISSING (the error
//                                     box "ds1grid" says "File not found."),
//                                     then loads SAMPLE and waits for its summary
//   smokedriver started FIRSTLINE     waits for Form1 to show the summary of
//                                     the file it was started with, whose
//                                     first line is FIRSTLINE
//   smokedriver refused MESSAGE       waits for the error box that says
//                                     MESSAGE, answers it, and checks that
//                                     Form1 stays, with no summary
//   smokedriver close                 closes Form1
// Paths may be Unix paths (Wine's drive Z:). Every wait has a deadline.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "modals.h"

namespace {

std::string failure;

// Polls until f gives a window (or true), for at most a minute.
template <class F>
auto waitfor(const char* what, F f) -> decltype(f())
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        if (auto r = f())
            return r;
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("FAIL: no %s within 60 s\n", what);
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string windowspath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

HWND form()
{
    return ::FindWindowW(L"TForm", L"Form1");
}

// Form1's child of the class whose text passes the test.
HWND child(const wchar_t* cls, const std::function<bool(const std::string&)>& test)
{
    for (HWND c = ::GetWindow(form(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        ::GetClassNameW(c, name, 32);
        if (lstrcmpiW(name, cls) == 0 && test(modals::text(c)))
            return c;
    }
    return nullptr;
}

HWND enabled(HWND h)
{
    return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h) ? h : nullptr;
}

// Load, then the name typed into the Open File dialog and OK.
void open(const std::string& path)
{
    HWND load = waitfor("enabled Load button", [] {
        return enabled(form()) ? child(L"Button", [](const std::string& t) { return t == "Load"; }) : nullptr;
    });
    ::PostMessageW(load, BM_CLICK, 0, 0);
    HWND dlg = waitfor("Open File dialog", [] { return enabled(::FindWindowW(L"#32770", L"Open File")); });
    HWND field = waitfor("file name field", [dlg] { return modals::namefield(dlg); });
    const std::wstring name = towide(path);
    waitfor("file name typed", [&] {
        ::SendMessageW(field, WM_SETTEXT, 0, LPARAM(name.c_str()));
        return modals::text(field) == path;
    });
    ::PostMessageW(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
}

int load(const std::string& sample, const std::string& missing)
{
    waitfor("window Form1", [] { return enabled(form()); });
    open(missing);
    HWND box = waitfor("error box ds1grid", [] { return enabled(::FindWindowW(L"#32770", L"ds1grid")); });
    const std::string text =
        waitfor("error text", [box] { return !modals::boxtext(box).empty(); }) ? modals::boxtext(box) : std::string();
    if (text != "File not found.") {
        std::printf("FAIL: the error box says \"%s\"\n", text.c_str());
        return 1;
    }
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(box, IDOK)));
    waitfor("error box closed", [box] { return !::IsWindow(box); });

    open(sample);
    waitfor("summary in Memo2", [] {
        return child(L"Edit", [](const std::string& t) { return t.rfind("Filetype: ", 0) == 0; }) != nullptr;
    });
    waitfor("Map: 1", [] { return child(L"Static", [](const std::string& t) { return t == "Map: 1"; }); });
    std::printf("loaded: %s\n",
                modals::text(child(L"Edit", [](const std::string&) { return true; })).substr(0, 60).c_str());
    return 0;
}

HWND memo()
{
    return child(L"Edit", [](const std::string&) { return true; });
}

int started(const std::string& firstline)
{
    waitfor("window Form1", [] { return enabled(form()); });
    waitfor("summary in Memo2", [] {
        return child(L"Edit", [](const std::string& t) { return t.rfind("Filetype: ", 0) == 0; }) != nullptr;
    });
    const std::string text = modals::text(memo());
    if (text.substr(0, text.find('\r')) != firstline) {
        std::printf("FAIL: Memo2 says \"%s\"\n", text.c_str());
        return 1;
    }
    std::printf("started with the file: %s\n", text.substr(0, 60).c_str());
    return 0;
}

int refused(const std::string& message)
{
    HWND box = waitfor("error box ds1grid", [] { return enabled(::FindWindowW(L"#32770", L"ds1grid")); });
    const std::string text =
        waitfor("error text", [box] { return !modals::boxtext(box).empty(); }) ? modals::boxtext(box) : std::string();
    if (text != message) {
        std::printf("FAIL: the error box says \"%s\"\n", text.c_str());
        return 1;
    }
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(box, IDOK)));
    waitfor("error box closed", [box] { return !::IsWindow(box); });
    waitfor("window Form1 enabled", [] { return enabled(form()); });
    if (!modals::text(memo()).empty()) {
        std::printf("FAIL: Memo2 says \"%s\"\n", modals::text(memo()).c_str());
        return 1;
    }
    std::printf("refused: %s\n", text.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "load" && argc == 4)
        return load(windowspath(argv[2]), windowspath(argv[3]));
    if (command == "started" && argc == 3)
        return started(argv[2]);
    if (command == "refused" && argc == 3)
        return refused(argv[2]);
    if (command == "close") {
        ::PostMessageW(waitfor("window Form1", form), WM_CLOSE, 0, 0);
        return 0;
    }
    std::printf("usage: smokedriver load SAMPLE MISSING | started FIRSTLINE | refused MESSAGE | close\n");
    return 2;
}
