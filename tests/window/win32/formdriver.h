// What the Win32 form tests share: Form1 shown, the user's ways to load and
// to type keys through the message loop, the dialogs of fields answered as
// a user does, and what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ds1builder.h"
#include "modals.h"
#include "tapplication.h"
#include "tempdir.h"
#include "tform1.h"
#include "win32controls.h"

inline std::string text(HWND h)
{
    return modals::text(h);
}

inline std::string text(const TControl& c)
{
    return text(hwnd(c));
}

// Form1, shown.
inline std::unique_ptr<TForm1> showform()
{
    Application.Initialize();
    auto form = std::make_unique<TForm1>();
    form->Show();
    return form;
}

// A click on a button (BM_CLICK); the modal windows that follow go to m.
inline std::vector<std::string> click(const TButton& button, modals& m)
{
    return m.run([&button] { ::SendMessageW(hwnd(button), BM_CLICK, 0, 0); });
}

inline std::vector<std::string> load(TForm1& form, const std::string& path)
{
    modals m;
    m.type(L"Open File", path);
    return click(*form.Button1, m);
}

inline std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& e : v)
        s += e + "; ";
    return s;
}

// A file of three maps of 6 x 4 cells, three names and a 24-byte end part.
inline ds1builder threemaps()
{
    ds1builder b;
    b.xsize = 5;
    b.ysize = 3;
    b.objmaps = 1;
    b.names = {"floor", "", "wall"};
    b.endpart.clear();
    for (int i = 1; i <= 24; ++i)
        b.endpart.push_back(std::uint8_t(i));
    return b;
}

// Takes the messages waiting, as the message loop does.
inline void pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (formmessage(msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps messages until done says so, for at most a minute.
inline bool pumpuntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

// A key typed on the focused window with Ctrl, Shift and Alt held or not:
// the keyboard's state, and the key's messages through the message loop
// (F10's and those with Alt as a system key's, with the Alt flag).
inline void typekey(WPARAM key, bool ctrl, bool shift, bool alt = false)
{
    HWND to = ::GetFocus();
    ASSERT_TRUE(to) << "no window has the focus";
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_MENU] = state[VK_LMENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(state);
    const bool system = key == VK_F10 || alt;
    const LPARAM altflag = alt ? LPARAM(1) << 29 : 0;
    ::PostMessageW(to, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | altflag);
    ::PostMessageW(to, system ? WM_SYSKEYUP : WM_KEYUP, key, LPARAM(0xC0000001) | altflag);
    pump();
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_SHIFT] = state[VK_LSHIFT] = state[VK_MENU] = state[VK_LMENU] = 0;
    ::SetKeyboardState(state);
}

// A key with Ctrl (and Shift) held.
inline void ctrlkey(WPARAM key, bool shift = false)
{
    typekey(key, true, shift);
}

inline std::string props(const cellt& c)
{
    return std::to_string(c.props[0]) + " " + std::to_string(c.props[1]) + " " + std::to_string(c.props[2]) + " " +
           std::to_string(c.props[3]);
}

// Form1 with threemaps() loaded from dir, as "map.ds1", as a file from the
// command line is (Load's dialog has tests of its own).
inline std::unique_ptr<TForm1> loadedform(const tempdir& dir)
{
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    form->openfile(dir / "map.ds1");
    return form;
}

// The cell dialog's fields, in their order.
inline std::vector<HWND> fieldsof(HWND dialog)
{
    std::vector<HWND> fields;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(c, cls, 16);
        if (lstrcmpiW(cls, L"Edit") == 0)
            fields.push_back(c);
    }
    return fields;
}

// Answers the cell dialog as a user does, through its own message loop:
// the fields' texts go to shown (with whether the first field has the
// focus and its text selected), then each text of typed goes into the next
// field, Tab between them, and then the key finish.
inline void typeinto(HWND dialog, std::vector<std::string>* shown, const std::vector<std::string>& typed, WPARAM finish)
{
    const std::vector<HWND> fields = fieldsof(dialog);
    for (HWND f : fields)
        shown->push_back(text(f));
    DWORD from = 1, to = 0;
    ::SendMessageW(fields.at(0), EM_GETSEL, WPARAM(&from), LPARAM(&to));
    shown->push_back(::GetFocus() == fields[0] && from == 0 && to == text(fields[0]).size() ? "focused, selected"
                                                                                            : "not focused");
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (i > 0)
            ::PostMessageW(fields[i - 1], WM_KEYDOWN, VK_TAB, 1);
        for (const wchar_t ch : towide(typed[i]))
            ::PostMessageW(fields[i], WM_CHAR, ch, 1);
    }
    ::PostMessageW(fields[typed.empty() ? 0 : typed.size() - 1], WM_KEYDOWN, finish, 1);
}

// The menu bar's menu opened with Alt and its letter; the menus and modal
// windows that follow are answered by m.
inline std::vector<std::string> alt(char letter, modals& m)
{
    return m.run([letter] { typekey(WPARAM(letter), false, false, true); });
}

// The menu of letter opened, its items read (modals::menu's items), and the
// menu closed; or what went wrong.
inline std::vector<std::string> itemsof(char letter)
{
    std::vector<std::string> items;
    modals m;
    m.menu(items, "", nullptr, true);
    const std::vector<std::string> failures = alt(letter, m);
    if (!failures.empty())
        return failures;
    return items;
}

// The item that starts with item chosen from the menu of letter, as a user
// does with the keys; the modal windows that follow are answered by the
// steps that then adds. What went wrong, or nothing.
inline std::vector<std::string> choose(char letter, const std::string& item,
                                       const std::function<void(modals&)>& then = {})
{
    std::vector<std::string> items;
    modals m;
    m.menu(items, item, nullptr, true);
    if (then)
        then(m);
    return alt(letter, m);
}

// A dialog of fields: its edit and combo box controls in their order, and
// the texts of its labels.
inline std::vector<HWND> controlsof(HWND dialog)
{
    std::vector<HWND> fields;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(c, cls, 16);
        if (lstrcmpiW(cls, L"Edit") == 0 || lstrcmpiW(cls, L"ComboBox") == 0)
            fields.push_back(c);
    }
    return fields;
}

inline std::vector<std::string> labelsof(HWND dialog)
{
    std::vector<std::string> labels;
    for (HWND c = ::GetWindow(dialog, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(c, cls, 16);
        if (lstrcmpiW(cls, L"Static") == 0)
            labels.push_back(text(c));
    }
    return labels;
}

// What a field shows: an edit control's text (a box of lines with CR LF),
// a combo box's chosen entry and its number of entries.
inline std::string shownof(HWND field)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(field, cls, 16);
    if (lstrcmpiW(cls, L"ComboBox") != 0)
        return text(field);
    const LRESULT k = ::SendMessageW(field, CB_GETCURSEL, 0, 0);
    wchar_t entry[64] = {};
    if (k >= 0)
        ::SendMessageW(field, CB_GETLBTEXT, WPARAM(k), LPARAM(entry));
    return narrow(entry) + "/" + std::to_string(::SendMessageW(field, CB_GETCOUNT, 0, 0));
}

// A user's steps in a dialog of fields, one a tick of the modals' timer, so
// that each is taken by the dialog's own message loop before the next:
// "Tab", "Return", "Escape", "Delete", "Down", "Up", "ctrl+End",
// "ctrl+Return", "'text" typed ("\n" as Enter's character), or "=text"
// pasted as it is (EM_REPLACESEL: a lone "\r" too); each goes to the focused
// control. Before the first, each field goes to shown as
// "label=text" (shownof's), then whether the first field has the focus with
// its text selected, and a field whose Tab goes elsewhere than the next.
inline std::function<bool(HWND)> steps(const std::vector<std::string>& script, std::vector<std::string>* shown)
{
    auto next = std::make_shared<std::size_t>(0);
    return [script, shown, next](HWND dialog) {
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = state[VK_LCONTROL] = 0;
        ::SetKeyboardState(state);
        if (*next == 0) {
            const std::vector<HWND> fields = controlsof(dialog);
            const std::vector<std::string> labels = labelsof(dialog);
            for (std::size_t i = 0; i < fields.size(); ++i)
                shown->push_back((i < labels.size() ? labels[i] : "?") + "=" + shownof(fields[i]));
            DWORD from = 1, to = 0;
            ::SendMessageW(fields.at(0), EM_GETSEL, WPARAM(&from), LPARAM(&to));
            shown->push_back(::GetFocus() == fields[0] && from == 0 && to == towide(text(fields[0])).size()
                                 ? "focused, selected"
                                 : "not focused");
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (::GetNextDlgTabItem(dialog, fields[i], FALSE) !=
                    (i + 1 < fields.size() ? fields[i + 1] : ::GetDlgItem(dialog, IDOK)))
                    shown->push_back("Tab from field " + std::to_string(i + 1) + " goes elsewhere");
        }
        if (*next == script.size())
            return true;
        std::string step = script[(*next)++];
        HWND to = ::GetFocus();
        if (step[0] == '\'') {
            for (const wchar_t ch : towide(step.substr(1)))
                ::PostMessageW(to, WM_CHAR, ch == L'\n' ? L'\r' : ch, 1);
            return *next == script.size();
        }
        if (step[0] == '=') {
            const std::wstring pasted = towide(step.substr(1));
            ::SendMessageW(to, EM_REPLACESEL, TRUE, LPARAM(pasted.c_str()));
            return *next == script.size();
        }
        const bool ctrl = step.rfind("ctrl+", 0) == 0;
        if (ctrl) {
            step = step.substr(5);
            state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
            ::SetKeyboardState(state);
        }
        const std::pair<const char*, WPARAM> keys[] = {
            {"Tab", VK_TAB},   {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Delete", VK_DELETE},
            {"Down", VK_DOWN}, {"Up", VK_UP},         {"End", VK_END},
        };
        WPARAM key = 0;
        for (const auto& [name, code] : keys)
            if (step == name)
                key = code;
        ::PostMessageW(to, WM_KEYDOWN, key, 1);
        ::PostMessageW(to, WM_KEYUP, key, LPARAM(0xC0000001));
        return *next == script.size();
    };
}

// Lets the keyboard's state go of Ctrl, after steps that held it.
inline void releasectrl()
{
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = state[VK_LCONTROL] = 0;
    ::SetKeyboardState(state);
}
