// The Win32 windows behind the toolkit layer: what the back end keeps for
// each control and form, and what its parts share. The window's tests reach
// the windows through hwnd().
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "anchoring.h"
#include "tcontrol.h"
#include "tfont.h"
#include "tform.h"

// A control's window, a child of its form's window.
struct TControl::impl {
    HWND hwnd = nullptr;
    std::string name;
    HFONT font = nullptr;                                  // the control's own font, if it has one
    TFont fontspec;                                        // what that font is, at 96 DPI
    placing place;                                         // its place at 96 DPI, and its anchors
    bool placed = false;                                   // SetBounds gave it a place
    bool autosize = false;                                 // it sizes itself: anchors only move it
    std::function<void(int dpi)> rescale;                  // the form's DPI changed
    std::string accessiblename;                            // what a screen reader calls it
    std::function<void(int code)> command;                 // WM_COMMAND's notification code
    std::function<void(int code)> scroll;                  // WM_HSCROLL's request
    std::function<LRESULT(NMHDR* header)> notify;          // WM_NOTIFY from it
    std::function<void(DRAWITEMSTRUCT* item)> drawitem;    // WM_DRAWITEM of an owner-drawn control
    std::function<void(MEASUREITEMSTRUCT* item)> measure;  // WM_MEASUREITEM
    bool docked = false;                                   // at the form's right edge
    int min = 0, max = 100, position = 0;                  // a scroll bar's range and position
    std::shared_ptr<void> window;                          // what a window class of the back end's keeps
};

// A form's top-level window. Sizes and fonts are given at 96 DPI and
// scaled to the DPI of the screen the window is on. Its menu bar's part
// (tmainmenu.cpp) takes the commands of menus (WM_COMMAND from a menu) and
// the menus opening (WM_INITMENUPOPUP).
struct TForm::impl {
    HWND hwnd = nullptr;
    std::string name;
    HFONT font = nullptr;
    TFont fontspec;  // what that font is, at 96 DPI
    int dpi = 96;
    int minwidth = 0, minheight = 0;  // the least client area, at 96 DPI
    HWND lastfocus = nullptr;         // the control that had the focus when the form was deactivated
    std::function<void(UINT id)> menucommand;
    std::function<void(HMENU menu)> menuopen;
    // The bars above and under the client area, and the controls docked
    // at its right (their widths and heights at 96 DPI, 0: a share of what
    // is left), a column top to bottom: the window's client area holds
    // them besides the one the controls are placed in (clientarea).
    HWND toolbar = nullptr, statusbar = nullptr;
    struct docked {
        HWND hwnd = nullptr;
        int width = 0, height = 0;
    };
    std::vector<docked> docks;
    std::function<void(UINT id)> toolcommand;         // a button of the tool bar clicked
    std::function<LRESULT(NMHDR* header)> barnotify;  // WM_NOTIFY from a bar or its tooltips
    std::function<void()> toolsize, statussize;       // each bar to the window's new size (and DPI)
};

// The client area that a form's controls are placed in, in device pixels
// of the window's client area: under the tool bar, above the status bar,
// left of the docked control, while they show.
RECT clientarea(HWND form);
// A bar of the form shown, hidden, added or taken off, the client area
// keeping its size (the window grows or shrinks by the bar).
void changebars(TForm& form, const std::function<void()>& change);
// The bars, the docked control and the controls in their places for the
// window's size as it is.
void relayout(HWND form);

// The form of a form's window, or null.
TForm::impl* formimpl(HWND form);
// The DPI of the form a control's window is on.
int dpiof(HWND control);

// Text at the API.
std::wstring wide(const std::string& utf8);
std::string utf8of(const std::wstring& utf16);
std::string windowtext(HWND hwnd);

// The font at dpi.
HFONT makefont(const TFont& font, int dpi);

// Places a form's controls by their anchors in its client area as it is.
void placecontrols(HWND form);
// A new DPI for a form: its fonts and its controls' made anew at it, and
// each control's rescale; the places follow with the next placecontrols.
void rescalecontrols(HWND form, int dpi);
// Sizes a label to its text in its font, keeping its left and top.
void fitlabel(HWND label);

// Gives the form's font to its controls that have none of their own.
void applyformfont(HWND form, HFONT font);

// Makes a new control's window, a shown child of the form's window with the
// form's font, and keeps it in impl.
HWND attach(TForm& parent, std::unique_ptr<TControl::impl>& impl, const wchar_t* windowclass, DWORD style,
            DWORD exstyle = 0, void* param = nullptr);

// The control kept with a window, for the form's WM_COMMAND and WM_HSCROLL.
TControl::impl* controlof(HWND hwnd);

// Runs f; an error is shown in the error box and goes no further, so that
// no exception leaves a window procedure.
void guarded(const std::function<void()>& f);

inline HWND hwnd(const TForm& form)
{
    return form.Impl().hwnd;
}

inline HWND hwnd(const TControl& control)
{
    return control.Impl().hwnd;
}

// The window of the first form made: closing it ends Application.Run.
HWND mainform();
// The owner of a box or dialog about to be shown: the program's active
// window, or the main form when no window of the program is active (a file
// dropped on the window from another program), so that no box goes without
// one and the window behind it waits for it.
HWND ownerwindow();

// What the message loop does with a message before translating and
// dispatching it: a form's OnKeyDown sees a key first, then the dialog
// manager moves the focus with Tab and the arrows. True when it took the
// message.
bool formmessage(MSG& msg);

// A form's OnKeyDown for a key pressed on it; true when it handled the key.
bool previewkey(const MSG& msg);

// Application.Queue's handlers: posted to the first form as queuedmessage,
// which runs the handlers waiting.
inline constexpr UINT queuedmessage = WM_APP + 1;
void runqueued();

// The grid of a grid's window, or null (tstringgrid.cpp); and for screen
// readers (gridaccess.cpp): its answer to WM_GETOBJECT, and the news of its
// changes told (with focus, the current cell's focus whether it moved or
// not).
class TStringGrid;
TStringGrid* gridof(HWND grid);
LRESULT gridobject(HWND grid, WPARAM wparam, LPARAM lparam);
void tellgridnews(HWND grid, TStringGrid& g, bool focus);
// The same of a check list (tchecklist.cpp, checklistaccess.cpp).
class TCheckList;
TCheckList* checklistof(HWND list);
LRESULT checklistobject(HWND list, WPARAM wparam, LPARAM lparam);
void tellchecklist(HWND list, TCheckList& l);

// Makes the common controls' window classes known (the tool bar, the status
// bar, the list view), once.
void usecommoncontrols();

// What screen readers call a control of Windows' own (accessiblename.cpp):
// its AccessibleName, a label's with its caption after it, told anew after
// each change of either; and forgotten before its window goes.
void tellname(HWND control);
void forgetname(HWND control);
// The same for a window of the form that is no control (the status bar):
// name, told anew.
void tellname(HWND bar, const std::string& name);

// The window classes of the form, the grid, the check list and the pixel
// box.
inline constexpr const wchar_t* formclass = L"TForm";
inline constexpr const wchar_t* gridclass = L"TStringGrid";
inline constexpr const wchar_t* checklistclass = L"TCheckList";
inline constexpr const wchar_t* pixelboxclass = L"TPixelBox";
