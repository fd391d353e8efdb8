// Answers the modal windows that a command opens on this thread: the common
// file dialogs and message boxes, found by their titles, and popup menus,
// driven through their window handles with real messages, each within a
// deadline.
#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "utf16.h"

class modals {
public:
    // The next modal window titled title (any file dialog when empty) gets
    // act; act returns false while the window is not ready for it yet.
    // With again, it may be a window answered before (a dialog that stays
    // open after an error box).
    void expect(const std::wstring& title, std::function<bool(HWND)> act, bool again = false)
    {
        steps_.push_back({title, std::move(act), again});
    }

    // A file dialog: its name field gets name, then OK.
    void type(const std::wstring& title, const std::string& name)
    {
        expect(title, [name](HWND dlg) {
            HWND field = namefield(dlg);
            if (!field)
                return false;
            const std::wstring wname = towide(name);
            ::SendMessageW(field, WM_SETTEXT, 0, LPARAM(wname.c_str()));
            if (text(field) != name)
                return false;
            ::PostMessageW(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    }

    // A message box: its text is kept in texts, then button id is pressed.
    void answer(const std::wstring& title, int id, std::vector<std::string>& texts)
    {
        expect(title, [id, &texts](HWND box) {
            const std::string t = boxtext(box);
            if (t.empty())
                return false;
            texts.push_back(t);
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(box, id)));
            return true;
        });
    }

    // The next popup menu: its items go to items as they read (without the
    // "&" that marks a mnemonic; "-" for a line, " (off)" after a greyed
    // item's text, " (on)" after a checked one's) and its top-left corner to
    // at; then the item whose text starts with choose is chosen with the
    // arrow keys and Enter, or with choose empty the menu is closed with
    // Escape (a menu of the menu bar: by EndMenu, which leaves the bar too).
    void menu(std::vector<std::string>& items, const std::string& choose, POINT* at = nullptr, bool frombar = false)
    {
        expect(menuclass, [&items, choose, at, frombar](HWND window) {
            HMENU menu = HMENU(::SendMessageW(window, MN_GETHMENU, 0, 0));
            if (!menu)
                return false;
            items.clear();
            int target = -1, lit = -1;
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                wchar_t text[128] = {};
                MENUITEMINFOW mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
                mii.dwTypeData = text;
                mii.cch = 127;
                ::GetMenuItemInfoW(menu, UINT(i), TRUE, &mii);
                const bool line = mii.fType & MFT_SEPARATOR;
                std::string item = line ? "-" : readable(narrow(text));
                if (!choose.empty() && !line && item.rfind(choose, 0) == 0)
                    target = i;
                if (!line && (mii.fState & MFS_GRAYED))
                    item += " (off)";
                if (!line && (mii.fState & MFS_CHECKED))
                    item += " (on)";
                if (mii.fState & MFS_HILITE)
                    lit = i;
                items.push_back(item);
            }
            if (at) {
                RECT r;
                ::GetWindowRect(window, &r);
                *at = {r.left, r.top};
            }
            // one step down a tick, until the item is lit
            const WPARAM key = target < 0 ? VK_ESCAPE : lit == target ? VK_RETURN : VK_DOWN;
            if (key == VK_ESCAPE && frombar) {
                ::EndMenu();
                return true;
            }
            ::PostMessageW(window, WM_KEYDOWN, key, 1);
            ::PostMessageW(window, WM_KEYUP, key, LPARAM(0xC0000001));
            return key != VK_DOWN;
        });
    }

    // Runs the command; returns what went wrong, empty when every window
    // came and was answered.
    std::vector<std::string> run(const std::function<void()>& command)
    {
        failures_.clear();
        current_ = this;
        deadline_ = clock::now() + std::chrono::seconds(60);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, tick);
        command();
        ::KillTimer(nullptr, timer);
        current_ = nullptr;
        for (const auto& s : steps_)
            failures_.push_back("no window titled \"" + narrow(s.title) + "\" came");
        steps_.clear();
        return failures_;
    }

    // The file name field of a common dialog.
    static HWND namefield(HWND dlg)
    {
        HWND combo = ::GetDlgItem(dlg, 0x47C);  // cmb13
        if (combo) {
            HWND edit = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
            return edit ? edit : combo;
        }
        return ::GetDlgItem(dlg, 0x480);  // edt1
    }

    // A menu item's text as it reads: "&x" shows x, "&&" shows "&".
    static std::string readable(const std::string& text)
    {
        std::string shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&' && i + 1 < text.size())
                ++i;
            shown += text[i];
        }
        return shown;
    }

    // A window's text by WM_GETTEXT, which also reaches another process's
    // controls.
    static std::string text(HWND hwnd)
    {
        std::wstring t(std::size_t(::SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
        t.resize(std::size_t(::SendMessageW(hwnd, WM_GETTEXT, t.size(), LPARAM(t.data()))));
        return narrow(t);
    }

    // A message box's text: its static controls with text.
    static std::string boxtext(HWND box)
    {
        std::string t;
        for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            wchar_t cls[32] = {};
            ::GetClassNameW(c, cls, 32);
            if (lstrcmpiW(cls, L"Static") != 0 || text(c).empty())
                continue;
            if (!t.empty())
                t += '\n';
            t += text(c);
        }
        return t;
    }

private:
    using clock = std::chrono::steady_clock;
    struct pending {
        std::wstring title;
        std::function<bool(HWND)> act;
        bool again;
    };

    // What find looks for, and what it found.
    struct query {
        const std::wstring& title;
        const std::set<HWND>& done;
        HWND found;
    };

    static BOOL CALLBACK matching(HWND h, LPARAM p)
    {
        auto& q = *reinterpret_cast<query*>(p);
        wchar_t cls[32] = {};
        ::GetClassNameW(h, cls, 32);
        if (q.title == menuclass) {
            if (std::wstring(cls) != menuclass || !::IsWindowVisible(h) || q.done.count(h))
                return TRUE;
            q.found = h;
            return FALSE;
        }
        if (std::wstring(cls) != L"#32770" || !::IsWindowVisible(h) || !::IsWindowEnabled(h) || q.done.count(h))
            return TRUE;
        const bool filedialog = namefield(h) != nullptr;
        if ((q.title.empty() && filedialog) || (!q.title.empty() && towide(text(h)) == q.title)) {
            q.found = h;
            return FALSE;
        }
        return TRUE;
    }

    // The enabled modal window of this thread that the next step waits for.
    HWND find(const std::wstring& title, bool again) const
    {
        static const std::set<HWND> none;
        query q{title, again ? none : done_, nullptr};
        ::EnumThreadWindows(::GetCurrentThreadId(), matching, LPARAM(&q));
        return q.found;
    }

    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (modals* m = current_)
            m->step();
    }

    void step()
    {
        if (steps_.empty())
            return;
        if (HWND h = find(steps_.front().title, steps_.front().again)) {
            if (steps_.front().act(h)) {
                done_.insert(h);
                steps_.pop_front();
                deadline_ = clock::now() + std::chrono::seconds(60);
            }
            return;
        }
        if (clock::now() > deadline_) {
            failures_.push_back("no window titled \"" + narrow(steps_.front().title) + "\" within 60 s");
            steps_.clear();
            closeall();
        }
    }

    // Cancels every dialog and menu of this thread, so that the command ends.
    static void closeall()
    {
        ::EndMenu();
        ::EnumThreadWindows(::GetCurrentThreadId(), cancel, 0);
    }

    static BOOL CALLBACK cancel(HWND h, LPARAM)
    {
        wchar_t cls[32] = {};
        ::GetClassNameW(h, cls, 32);
        if (std::wstring(cls) == L"#32770")
            ::PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }

    // The window class of popup menus; a step that waits for one names it
    // as its title.
    static constexpr const wchar_t* menuclass = L"#32768";

    std::deque<pending> steps_;
    std::set<HWND> done_;
    std::vector<std::string> failures_;
    clock::time_point deadline_;
    static inline modals* current_ = nullptr;
};
