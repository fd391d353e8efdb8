// A top-level window; its background is the face colour of buttons
// (clBtnFace). Controls are created on it with the form as their parent.
//
// A back end provides:
// - the definition of struct TForm::impl (the native window);
// - TForm::TForm(), a hidden window, and TForm::~TForm();
// - Name, Caption, Font, Position, ClientSize, ClientWidth, ClientHeight,
//   MinClientSize, DockRight, Show and Close below, sizes in designed pixels
//   (96 to the inch), which the back end scales to the screen's DPI; the
//   client area lies under the menu bar and the tool bar (ttoolbar.h), above
//   the status bar (tstatusbar.h) and left of a control docked at the right,
//   and the window is larger by each of them;
// - OnResize, run through Application.Handle after every change of the
//   client area's size, also the first one when the window appears;
// - OnKeyDown, run through Application.Handle for every key that TKeyPress
//   names pressed while the form's window is active, before the focused
//   control gets the key (and its character); a key marked Handled goes no
//   further;
// - OnDropFiles, run through Application.Handle when files are dropped
//   anywhere on the form's window, with their full names;
// - closing the first form created ends Application.Run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tfont.h"

// A key pressed on a form: Key is its upper-case letter ('Z'); '+', '-' or
// '0', on the main keyboard or the number pad ('+' also for the key of "="
// and "+" where "+" needs Shift); or one of the keys named below. Ctrl,
// Shift and Alt tell whether those were held. Setting Handled keeps the key
// from the focused control (and F10 from the menu bar).
struct TKeyPress {
    // the context-menu key and F10
    static constexpr char Menu = 1;
    static constexpr char F10 = 2;
    // Enter, Space, Page Up, Page Down, Delete, F1, F2, F3 and F9, by
    // their Windows virtual-key codes
    static constexpr char Return = 0x0D, Space = 0x20, PageUp = 0x21, PageDown = 0x22, Delete = 0x2E, F1 = 0x70,
                          F2 = 0x71, F3 = 0x72, F9 = 0x78;
    // Escape and F8, the same
    static constexpr char Escape = 0x1B, F8 = 0x77;

    char Key = 0;
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    bool Handled = false;
};

class TControl;

class TForm {
public:
    struct impl;

    TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm();

    // The component's name; it does not show.
    void Name(const std::string& name);
    // The title bar's text.
    void Caption(const std::string& caption);
    // The font of every control that has none of its own.
    void Font(const TFont& font);
    // The window's outer top-left corner on the screen.
    void Position(int left, int top);
    // The size of the client area, in pixels: the window's inside, under
    // its menu bar when it has one (tmainmenu.h).
    void ClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // The smallest client area the user can size the window to: the
    // window stops there, its menu bar above it.
    void MinClientSize(int width, int height);
    // Puts control at the right edge of the window, width pixels wide,
    // beside the client area: while a docked control is shown
    // (TControl::Visible) the window is wider by the widest one shown, and
    // the client area keeps its size and every control its place in it.
    // The controls docked stand in a column top to bottom in the order
    // docked; one of a height (height > 0) keeps it, the others share the
    // rest of the client area's height.
    void DockRight(TControl& control, int width, int height = 0);
    void Show();
    // Closes the window as the user does from its title bar.
    void Close();

    std::function<void()> OnResize;
    std::function<void(TKeyPress& key)> OnKeyDown;
    std::function<void(const std::vector<std::string>& files)> OnDropFiles;  // UTF-8

    // The back end's part, for the back end and its tests.
    impl& Impl() const { return *impl_; }

protected:
    std::unique_ptr<impl> impl_;
};
