// Reads a running ds1grid.exe's grid as a Windows screen reader does,
// through MSAA from another process (AccessibleObjectFromWindow), and
// drives it with the grid's own messages:
//   msaaprobe COLUMN ROW
// waits for Form1, reads the grid's role, name and child count; clicks its
// first cell, reading the names of Windows' own controls that show none of
// their own (the scroll bar "Map", the box "Summary", the label "Props 1"
// with the cell's first byte), the status bar's text and the palette's
// name; presses the arrow keys to the cell at
// COLUMN, ROW, reading the focused child and its name; then gives that cell
// the bytes 152 11 12 13 in the cell dialog (F2) and reads its name again. Each change is also
// heard as a WinEvent (EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE) from the
// grid; the focused cell's place on the screen finds it again
// (accLocation, accHitTest). Then the Wand (W, Space) selects that cell,
// which reads as selected once the current cell has moved off it (Left),
// the new current cell not; F8 shows the layers panel, a list of check
// buttons named by their maps, map 2's unchecked, which Down and Space
// check (heard as EVENT_OBJECT_STATECHANGE). Every wait has a deadline of
// a minute.
#include <initguid.h>  // IID_IAccessible defined here: the import library's is no GUID
#include <oleacc.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "utf16.h"

namespace {

HWND grid = nullptr, layers = nullptr;
std::vector<std::pair<DWORD, long>> heard;        // WinEvents from the grid: event, child
std::vector<std::pair<DWORD, long>> heardlayers;  // and from the layers panel

void CALLBACK onevent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hwnd == grid && object == OBJID_CLIENT)
        heard.emplace_back(event, child);
    if (layers && hwnd == layers && object == OBJID_CLIENT)
        heardlayers.emplace_back(event, child);
}

// Takes the waiting messages (the WinEvents come as messages), then waits a
// little, until done, for at most a minute.
bool waitfor(const char* what, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline) {
            std::printf("FAIL: %s not within 60 s\n", what);
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

std::string nameof(IAccessible* acc, long child)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    BSTR name = nullptr;
    if (FAILED(acc->get_accName(v, &name)) || !name)
        return "(none)";
    const std::string s = narrow(std::wstring(name, ::SysStringLen(name)));
    ::SysFreeString(name);
    return s;
}

// A window's own name, as a reader asks for it.
std::string windowname(HWND hwnd)
{
    IAccessible* acc = nullptr;
    if (!hwnd ||
        FAILED(
            ::AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&acc))) ||
        !acc)
        return "(no object)";
    std::string name = nameof(acc, CHILDID_SELF);
    acc->Release();
    return name;
}

long focused(IAccessible* acc)
{
    VARIANT v;
    ::VariantInit(&v);
    if (acc->get_accFocus(&v) != S_OK || v.vt != VT_I4)
        return 0;
    return v.lVal;
}

bool heardof(DWORD event, long child, const std::vector<std::pair<DWORD, long>>& from = heard)
{
    for (const auto& [e, c] : from)
        if (e == event && c == child)
            return true;
    return false;
}

void key(WPARAM vk, HWND to = grid)
{
    ::PostMessageW(to, WM_KEYDOWN, vk, 1);
    ::PostMessageW(to, WM_KEYUP, vk, LPARAM(0xC0000001));
}

long stateof(IAccessible* acc, long child)
{
    VARIANT v, state;
    ::VariantInit(&v);
    ::VariantInit(&state);
    v.vt = VT_I4;
    v.lVal = child;
    if (acc->get_accState(v, &state) != S_OK || state.vt != VT_I4)
        return 0;
    return state.lVal;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: msaaprobe COLUMN ROW\n");
        return 2;
    }
    const int col = std::atoi(argv[1]), row = std::atoi(argv[2]);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND form = nullptr;
    if (!waitfor("Form1", [&] { return (form = ::FindWindowW(L"TForm", L"Form1")) != nullptr; }))
        return 1;
    grid = ::FindWindowExW(form, nullptr, L"TStringGrid", nullptr);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(form, &pid);
    HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, onevent, pid, 0, WINEVENT_OUTOFCONTEXT);

    IAccessible* acc = nullptr;
    if (!grid ||
        FAILED(
            ::AccessibleObjectFromWindow(grid, DWORD(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&acc))) ||
        !acc) {
        std::printf("FAIL: the grid gives no IAccessible\n");
        return 1;
    }
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    ::VariantInit(&role);
    acc->get_accRole(self, &role);
    wchar_t roletext[64] = {};
    ::GetRoleTextW(role.vt == VT_I4 ? DWORD(role.lVal) : 0, roletext, 64);
    long children = 0, columns = 0;
    // the columns: the last cell of the first row is left of nothing
    if (!waitfor("the sample's 160 cells",
                 [&] { return SUCCEEDED(acc->get_accChildCount(&children)) && children == 160; }))
        return 1;
    for (VARIANT at = self, next;; at = next) {
        ::VariantInit(&next);
        if (at.lVal == CHILDID_SELF) {
            at.lVal = 1;
            columns = 1;
        }
        if (acc->accNavigate(NAVDIR_RIGHT, at, &next) != S_OK)
            break;
        ++columns;
    }
    std::printf("grid: role %s (%ld), name \"%s\", %ld children, %ld columns\n", narrow(roletext).c_str(), role.lVal,
                nameof(acc, CHILDID_SELF).c_str(), children, columns);
    if (role.lVal != ROLE_SYSTEM_TABLE || columns != 16)
        return 1;

    // a click on the first cell gives the grid the focus
    long x = 0, y = 0, w = 0, h = 0;
    VARIANT first;
    ::VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    acc->accLocation(&x, &y, &w, &h, first);
    POINT at{x + w / 2, y + h / 2};
    ::ScreenToClient(grid, &at);
    ::SetForegroundWindow(form);
    ::PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    if (!waitfor("the first cell focused", [&] { return focused(acc) == 1; }))
        return 1;
    std::printf("focused after a click: child 1: %s\n", nameof(acc, 1).c_str());

    // the controls' names: the labels' among them with the cell's first
    // byte ("Column 0, row 0: A, 152 11 12 13")
    const std::string firstname = nameof(acc, 1);
    const std::size_t from = firstname.find(", ", firstname.find(": ")) + 2;
    const std::string props1 = "Props 1, " + firstname.substr(from, firstname.find(' ', from) - from);
    const std::string bar = windowname(::FindWindowExW(form, nullptr, L"ScrollBar", nullptr));
    const std::string memo = windowname(::FindWindowExW(form, nullptr, L"Edit", nullptr));
    bool labelled = false;
    if (!waitfor(("a label named \"" + props1 + "\"").c_str(), [&] {
            for (HWND c = ::FindWindowExW(form, nullptr, L"Static", nullptr); c && !labelled;
                 c = ::FindWindowExW(form, c, L"Static", nullptr))
                labelled = windowname(c) == props1;
            return labelled;
        }))
        return 1;
    std::printf("names: the scroll bar \"%s\", the summary \"%s\", a label \"%s\"\n", bar.c_str(), memo.c_str(),
                props1.c_str());
    if (bar != "Map" || memo != "Summary")
        return 1;
    // the status bar's text as its name (the tool and the brush among its
    // parts), the palette's name
    const std::string status = windowname(::FindWindowExW(form, nullptr, L"msctls_statusbar32", nullptr));
    const std::string palette = windowname(::FindWindowExW(form, nullptr, L"SysListView32", nullptr));
    std::printf("names: the status bar \"%s\", the palette \"%s\"\n", status.c_str(), palette.c_str());
    if (status.find("Drag  Brush A 152 0 0 0  Zoom 100%") == std::string::npos || palette != "Palette")
        return 1;

    // the arrow keys to the cell asked for
    for (int i = 0; i < col; ++i)
        key(VK_RIGHT);
    for (int i = 0; i < row; ++i)
        key(VK_DOWN);
    const long child = long(row) * columns + col + 1;
    if (!waitfor("the cell focused after the arrow keys", [&] { return focused(acc) == child; }))
        return 1;
    std::printf("focused after the arrow keys: child %ld: %s\n", child, nameof(acc, child).c_str());
    // the cell's place on the screen, and the cell found there
    VARIANT cell;
    ::VariantInit(&cell);
    cell.vt = VT_I4;
    cell.lVal = child;
    acc->accLocation(&x, &y, &w, &h, cell);
    VARIANT hit;
    ::VariantInit(&hit);
    acc->accHitTest(x + w / 2, y + h / 2, &hit);
    std::printf("at %ld,%ld (%ld x %ld) on the screen; found there: child %ld\n", x, y, w, h,
                hit.vt == VT_I4 ? hit.lVal : -1);
    if (hit.vt != VT_I4 || hit.lVal != child)
        return 1;
    if (!waitfor("EVENT_OBJECT_FOCUS on that cell", [&] { return heardof(EVENT_OBJECT_FOCUS, child); }))
        return 1;
    std::printf("heard: EVENT_OBJECT_FOCUS, child %ld\n", child);

    // an edit in the cell dialog
    key(VK_F2);
    const std::wstring title = L"Cell " + std::to_wstring(col) + L", " + std::to_wstring(row);
    HWND dialog = nullptr;
    if (!waitfor("the cell dialog", [&] { return (dialog = ::FindWindowW(L"#32770", title.c_str())) != nullptr; }))
        return 1;
    const wchar_t* bytes[] = {L"152", L"11", L"12", L"13"};
    for (int i = 0; i < 4; ++i)
        ::SendMessageW(::GetDlgItem(dialog, 100 + i), WM_SETTEXT, 0, LPARAM(bytes[i]));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(dialog, IDOK)));
    const std::string edited = "Column " + std::to_string(col) + ", row " + std::to_string(row) + ": A, 152 11 12 13";
    if (!waitfor("the edited cell's name", [&] { return nameof(acc, child) == edited; }))
        return 1;
    std::printf("after the edit: child %ld: %s\n", child, nameof(acc, child).c_str());
    if (!waitfor("EVENT_OBJECT_NAMECHANGE on that cell", [&] { return heardof(EVENT_OBJECT_NAMECHANGE, child); }))
        return 1;
    std::printf("heard: EVENT_OBJECT_NAMECHANGE, child %ld\n", child);

    // the Wand on that cell: selected, also once the current cell has moved
    // off it, which is not
    key('W');
    key(VK_SPACE);
    key(VK_LEFT);
    const auto selected = [&](long c) { return (stateof(acc, c) & STATE_SYSTEM_SELECTED) != 0; };
    if (!waitfor("the Wand's cell selected, the current cell not",
                 [&] { return focused(acc) == child - 1 && selected(child) && !selected(child - 1); }))
        return 1;
    std::printf("selected: child %ld; not selected: child %ld, the current cell\n", child, child - 1);

    // the layers panel: F8 shows it, a check button a map
    key(VK_F8);
    if (!waitfor("the layers panel", [&] {
            layers = ::FindWindowExW(form, nullptr, L"TCheckList", nullptr);
            return layers && ::IsWindowVisible(layers);
        }))
        return 1;
    IAccessible* panel = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(layers, DWORD(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&panel))) ||
        !panel) {
        std::printf("FAIL: the layers panel gives no IAccessible\n");
        return 1;
    }
    long rows = 0;
    VARIANT rowrole;
    ::VariantInit(&rowrole);
    VARIANT second;
    ::VariantInit(&second);
    second.vt = VT_I4;
    second.lVal = 2;
    panel->get_accChildCount(&rows);
    panel->get_accRole(second, &rowrole);
    const std::string map2 = nameof(panel, 2);
    std::printf("layers: \"%s\", %ld rows; row 2 (role %ld): \"%s\"\n", nameof(panel, CHILDID_SELF).c_str(), rows,
                rowrole.lVal, map2.c_str());
    if (rows != 5 || rowrole.lVal != ROLE_SYSTEM_CHECKBUTTON || map2.rfind("Map 2, ", 0) != 0 ||
        (stateof(panel, 2) & STATE_SYSTEM_CHECKED))
        return 1;
    // Down and Space on the panel, which has the focus: map 2 shown
    key(VK_DOWN, layers);
    key(VK_SPACE, layers);
    if (!waitfor("map 2's row checked", [&] { return (stateof(panel, 2) & STATE_SYSTEM_CHECKED) != 0; }))
        return 1;
    std::printf("after Down and Space: row 2 checked: \"%s\"\n", nameof(panel, 2).c_str());
    if (!waitfor("EVENT_OBJECT_STATECHANGE on row 2",
                 [&] { return heardof(EVENT_OBJECT_STATECHANGE, 2, heardlayers); }))
        return 1;
    std::printf("heard: EVENT_OBJECT_STATECHANGE, row 2\n");
    panel->Release();
    acc->Release();
    if (hook)
        ::UnhookWinEvent(hook);
    return 0;
}
