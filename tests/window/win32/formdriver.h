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
    return std::to_string(c.props[0]) + " " + std::to_string(c.props[1]) + " " + std::to_string(c.props[2]) +
           " " + std::to_string(c.props[3]);
}

// Form1 with threemaps() loaded from dir, as "map.ds1".
inline std::unique_ptr<TForm1> loadedform(const tempdir& dir)
{
    auto form = showform();
    writefile(dir / "map.ds1", threemaps().build());
    EXPECT_EQ(joined(load(*form, dir / "map.ds1")), "");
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

