// Form1 on a screen of 144 DPI (dpi.sh sets the Wine prefix's LogPixels),
// aware of the DPI as ds1grid.exe's manifest makes it: every designed place,
// size and font scaled by 1.5, and the grid's cells, lines and zoom steps;
// the cell dialog's font at the screen's DPI; a WM_DPICHANGED to 192 scales
// everything by 2 in the rectangle the system suggests.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anchoring.h"
#include "dpi.h"
#include "ds1builder.h"
#include "enlargedclick.h"
#include "modals.h"
#include "tapplication.h"
#include "tempdir.h"
#include "tform1.h"
#include "tinputdialog.h"
#include "win32controls.h"

namespace {

std::unique_ptr<TForm1> showform()
{
    Application.Initialize();
    auto form = std::make_unique<TForm1>();
    form->Show();
    return form;
}

// A control's place in the client area the controls are placed in: under
// the tool bar, above the status bar.
RECT placeof(const TForm& form, const TControl& c)
{
    RECT r;
    ::GetWindowRect(hwnd(c), &r);
    ::MapWindowPoints(nullptr, hwnd(form), reinterpret_cast<POINT*>(&r), 2);
    const RECT area = clientarea(hwnd(form));
    ::OffsetRect(&r, -area.left, -area.top);
    return r;
}

// That client area, from 0, 0.
RECT clientof(const TForm& form)
{
    RECT r = clientarea(hwnd(form));
    ::OffsetRect(&r, -r.left, -r.top);
    return r;
}

int fontheight(HWND h)
{
    LOGFONTW lf{};
    ::GetObjectW(HFONT(::SendMessageW(h, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
}

// The places and fonts of Form1 at dpi, from the designed ones, in its
// client area as it is (the designed one, when designed is set).
void expectscaled(const TForm1& f, int dpi, bool designed)
{
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    auto s = [dpi](int pixels) { return scaled(pixels, dpi); };
    EXPECT_EQ(f.Impl().dpi, dpi);
    const int width = clientof(f).right, height = clientof(f).bottom;
    if (designed) {
        EXPECT_EQ(width, s(688));
        EXPECT_EQ(height, s(553));
        EXPECT_EQ(f.ClientWidth(), 688);
        EXPECT_EQ(f.ClientHeight(), 553);
    }
    EXPECT_EQ(f.ClientWidth(), unscaled(width, dpi));
    EXPECT_EQ(f.ClientHeight(), unscaled(height, dpi));

    // the grid spans the width and keeps its distance to the bottom edge;
    // the controls under it theirs, Memo2 to the right edge too
    const RECT grid = placeof(f, *f.map);
    EXPECT_EQ(grid.left, 0);
    EXPECT_EQ(grid.top, 0);
    EXPECT_EQ(grid.right, width);
    EXPECT_EQ(grid.bottom, height - s(553 - 345));
    const struct {
        const TControl& c;
        int left, top, width, height;
        bool right;
    } places[] = {
        {*f.Button1, 16, 352, 75, 25, false},     {*f.Button5, 16, 416, 75, 25, false},
        {*f.move, 176, 360, 57, 17, false},       {*f.Button2, 272, 348, 177, 25, false},
        {*f.ScrollBar1, 152, 424, 73, 13, false}, {*f.Button3, 488, 348, 193, 25, false},
        {*f.Memo2, 270, 376, 415, 180, true},
    };
    for (const auto& p : places) {
        const RECT r = placeof(f, p.c);
        EXPECT_EQ(r.left, p.right ? width - s(688 - p.left) : s(p.left)) << p.left << "," << p.top;
        EXPECT_EQ(r.top, height - s(553 - p.top)) << p.left << "," << p.top;
        EXPECT_EQ(r.right - r.left, s(p.width)) << p.left << "," << p.top;
        EXPECT_EQ(r.bottom - r.top, s(p.height)) << p.left << "," << p.top;
    }
    const struct {
        const TLabel& l;
        int left, top;
    } labels[] = {
        {*f.Label21, 152, 408}, {*f.Label10, 6, 448}, {*f.Label1, 6, 464},   {*f.Label2, 6, 488},
        {*f.Label3, 6, 512},    {*f.Label13, 6, 536}, {*f.Label4, 134, 464}, {*f.Label5, 134, 488},
    };
    for (const auto& l : labels) {
        const RECT r = placeof(f, l.l);
        EXPECT_EQ(r.left, s(l.left)) << l.left << "," << l.top;
        EXPECT_EQ(r.top, height - s(553 - l.top)) << l.left << "," << l.top;
        // sized to the text in the scaled font: taller than the designed pixels
        EXPECT_GE(r.bottom - r.top, s(l.left == 152 || l.top == 448 ? 11 : 19)) << l.left << "," << l.top;
    }

    // the fonts: the window's, the grid's, the large one
    EXPECT_EQ(fontheight(hwnd(*f.Button1)), -s(11));
    EXPECT_EQ(fontheight(hwnd(*f.Memo2)), -s(11));
    EXPECT_EQ(fontheight(hwnd(*f.Label21)), -s(11));
    EXPECT_EQ(fontheight(hwnd(*f.map)), -s(13));
    EXPECT_EQ(fontheight(hwnd(*f.Label1)), -s(19));
    EXPECT_EQ(fontheight(hwnd(*f.Label4)), -s(19));
}

// The pitches that zoom steps through from the size at start, out and in.
std::vector<int> zoomsteps(TForm1& form)
{
    std::vector<int> pitches;
    form.actualsize();
    while (form.map->Look().CanZoomOut())
        form.zoomout();
    pitches.push_back(form.map->State().Pitch());
    while (form.map->Look().CanZoomIn()) {
        form.zoomin();
        pitches.push_back(form.map->State().Pitch());
    }
    form.actualsize();
    return pitches;
}

}  // namespace

TEST(Win32Dpi, ScaledAtTheScreensDpi)
{
    HDC screen = ::GetDC(nullptr);
    const int system = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    ASSERT_EQ(system, 144) << "the Wine prefix's LogPixels is not 144 (dpi.sh sets it)";

    auto form = showform();
    expectscaled(*form, 144, true);
    RECT outer;
    ::GetWindowRect(hwnd(*form), &outer);
    EXPECT_EQ(outer.left, scaled(192, 144));
    EXPECT_EQ(outer.top, scaled(107, 144));

    // the grid: cells 24 pixels apart with lines of 2, zoom in steps of the
    // scaled pitch
    const gridlook& look = form->map->Look();
    EXPECT_EQ(form->map->State().Pitch(), 24);
    EXPECT_EQ(look.LineWidth(), 2);
    EXPECT_EQ(look.CellSize(), 22);
    EXPECT_EQ(zoomsteps(*form), (std::vector<int>{6, 9, 12, 18, 24, 36, 48}));

    // the cell dialog's font at the screen's DPI: 8 points are 16 pixels
    int dialogfont = 0;
    modals m;
    m.expect(L"Cell 0, 0", [&](HWND d) {
        dialogfont = fontheight(d);
        ::PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_TRUE(m.run([&] { form->editcell(); }).empty());
    EXPECT_EQ(dialogfont, -16);
}

// A click by the system's input beyond the designed grid of an enlarged
// window, at 144 DPI, selects the cell under the pointer (enlargedclick.h).
TEST(Win32Dpi, ClickInAnEnlargedWindow)
{
    tempdir dir;
    auto form = showform();
    ASSERT_EQ(form->Impl().dpi, 144);
    expectenlargedclick(*form, dir);
}

TEST(Win32Dpi, DpiChangedScalesAnew)
{
    tempdir dir;
    auto form = showform();
    ds1builder b;
    b.xsize = 63;
    b.ysize = 63;
    writefile(dir / "large.ds1", b.build());
    modals m;
    m.type(L"Open File", dir / "large.ds1");
    ASSERT_TRUE(m.run([&] { ::SendMessageW(hwnd(*form->Button1), BM_CLICK, 0, 0); }).empty());
    form->map->Select(40, 30);
    form->zoomin();
    ASSERT_EQ(form->map->State().Pitch(), 36);

    // to a screen of 192 DPI: the system suggests the window's rectangle
    // (Wine keeps the frame at the system's DPI: the client area is what
    // the frame leaves of it)
    RECT suggested{100, 50, 0, 0};
    RECT client{0, 0, scaled(688, 192), scaled(553, 192)};
    framerect(client, hwnd(*form), 192);
    suggested.right = suggested.left + client.right - client.left;
    suggested.bottom = suggested.top + client.bottom - client.top;
    ::SendMessageW(hwnd(*form), WM_DPICHANGED, MAKEWPARAM(192, 192), LPARAM(&suggested));
    RECT outer;
    ::GetWindowRect(hwnd(*form), &outer);
    EXPECT_EQ(outer.left, suggested.left);
    EXPECT_EQ(outer.top, suggested.top);
    EXPECT_EQ(outer.right, suggested.right);
    EXPECT_EQ(outer.bottom, suggested.bottom);
    expectscaled(*form, 192, false);
    // the zoom step kept, at the new DPI, and the current cell in view
    const gridstate& s = form->map->State();
    EXPECT_EQ(s.Pitch(), 48);
    EXPECT_EQ(form->map->Look().LineWidth(), 2);
    EXPECT_EQ(s.Col(), 40);
    EXPECT_EQ(s.Row(), 30);
    EXPECT_TRUE(s.Col() >= s.LeftCol() && s.Col() < s.LeftCol() + s.FullCols() && s.Row() >= s.TopRow() &&
                s.Row() < s.TopRow() + s.FullRows());
    EXPECT_EQ(zoomsteps(*form), (std::vector<int>{8, 12, 16, 24, 32, 48, 64}));

    // and back to 144
    RECT back{100, 50, 0, 0};
    RECT client144{0, 0, scaled(688, 144), scaled(553, 144)};
    framerect(client144, hwnd(*form), 144);
    back.right = back.left + client144.right - client144.left;
    back.bottom = back.top + client144.bottom - client144.top;
    ::SendMessageW(hwnd(*form), WM_DPICHANGED, MAKEWPARAM(144, 144), LPARAM(&back));
    expectscaled(*form, 144, false);
    EXPECT_EQ(form->map->State().Pitch(), 24);  // zoomsteps ended at the size at start
}

namespace {

// What a dialog of fields shows at the screen's DPI.
struct dialogseen {
    int font = 0;                 // the dialog's
    std::vector<int> childfonts;  // each label's, field's and button's
    std::vector<std::wstring> classes;
    int linesheight = -1, linesexpected = 0;    // a box of lines: 80 dialog units
    int buttonheight = -1, buttonexpected = 0;  // OK: 14 dialog units
};

dialogseen lookat(HWND d)
{
    dialogseen seen;
    seen.font = fontheight(d);
    RECT lines{0, 0, 0, 80}, button{0, 0, 0, 14};
    ::MapDialogRect(d, &lines);
    ::MapDialogRect(d, &button);
    seen.linesexpected = lines.bottom;
    seen.buttonexpected = button.bottom;
    for (HWND c = ::GetWindow(d, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        ::GetClassNameW(c, name, 64);
        seen.classes.push_back(name);
        seen.childfonts.push_back(fontheight(c));
        RECT r;
        ::GetWindowRect(c, &r);
        if (::GetWindowLongPtrW(c, GWL_STYLE) & ES_MULTILINE && std::wstring(name) == L"Edit")
            seen.linesheight = r.bottom - r.top;
        if (::GetDlgCtrlID(c) == IDOK)
            seen.buttonheight = r.bottom - r.top;
    }
    return seen;
}

}  // namespace

// The dialogs of fields scale as the cell dialog does: their font is 8
// points at the screen's DPI, and their labels, fields and buttons, laid
// out in dialog units of that font, take it and grow with it. Each kind of
// field: the window's Properties dialog (lines and a box of lines) and a
// dialog with a choice.
TEST(Win32Dpi, DialogsOfFieldsAtTheScreensDpi)
{
    auto form = showform();
    TInputDialog choices;
    choices.Caption = "Choices";
    choices.Fields.resize(2);
    choices.Fields[0].Label = "Name";
    choices.Fields[1].Label = "Kind";
    choices.Fields[1].Kind = TInputField::Choice;
    choices.Fields[1].Choices = {"one", "two", "three"};
    const struct {
        const wchar_t* caption;
        std::function<void()> open;
        bool lines;
    } dialogs[] = {
        {L"Properties", [&] { form->properties(); }, true},
        {L"Choices", [&] { choices.Execute(); }, false},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(std::string(d.caption, d.caption + std::wcslen(d.caption)));
        dialogseen seen;
        modals m;
        m.expect(d.caption, [&](HWND dlg) {
            seen = lookat(dlg);
            ::PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        EXPECT_TRUE(m.run(d.open).empty());
        EXPECT_EQ(seen.font, -16);
        ASSERT_FALSE(seen.childfonts.empty());
        for (std::size_t i = 0; i < seen.childfonts.size(); ++i)
            EXPECT_EQ(seen.childfonts[i], -16) << i;
        EXPECT_EQ(std::count(seen.classes.begin(), seen.classes.end(), L"ComboBox"), d.lines ? 0 : 1);
        if (d.lines)
            EXPECT_EQ(seen.linesheight, seen.linesexpected);
        else
            EXPECT_EQ(seen.linesheight, -1);
        EXPECT_EQ(seen.buttonheight, seen.buttonexpected);
        // dialog units of a 16-pixel font: OK, 14 of them, is about 21
        // pixels high at 96 DPI and half as high again here
        EXPECT_GE(seen.buttonexpected, 28) << seen.buttonexpected;
    }
}
