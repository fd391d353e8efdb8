// A click by the system's own input on a cell far beyond the designed grid
// of an enlarged window, for the form tests (96 DPI) and the DPI test (144):
// a map of 256 x 256 cells, the window made 1388 x 972 designed pixels at
// the screen's top-left corner, the pointer moved by SetCursorPos onto the
// point (984, 552) of the client area (the one the controls are placed in,
// under the tool bar) and the left button pressed and
// released there by SendInput, as the mouse does: Windows finds the window
// under the pointer and sends it the button's messages. The cell under it
// is selected: column 61, row 34 at 16 designed pixels a cell.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

#include "dpi.h"
#include "ds1builder.h"
#include "tempdir.h"
#include "tform1.h"
#include "win32controls.h"

inline void expectenlargedclick(TForm1& form, const tempdir& dir)
{
    SCOPED_TRACE("at " + std::to_string(form.Impl().dpi) + " DPI");
    auto s = [&form](int pixels) { return scaled(pixels, form.Impl().dpi); };
    ds1builder b;
    b.xsize = 255;
    b.ysize = 255;
    writefile(dir / "large.ds1", b.build());
    form.openfile(dir / "large.ds1");
    ASSERT_EQ(form.map->ColCount(), 256);

    HWND h = hwnd(form);
    ::SetWindowPos(h, nullptr, 0, 0, s(1388), s(972), SWP_NOZORDER);
    ::SetForegroundWindow(h);
    RECT outer, grid;
    ::GetWindowRect(h, &outer);
    const RECT client = clientarea(h);
    ::GetWindowRect(hwnd(*form.map), &grid);
    ::MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&grid), 2);
    EXPECT_EQ(outer.right - outer.left, s(1388));
    EXPECT_EQ(outer.bottom - outer.top, s(972));
    // the grid takes the room beyond the designed size
    EXPECT_EQ(grid.right, client.right);
    EXPECT_EQ(grid.bottom, client.bottom - s(553 - 345));
    EXPECT_EQ(grid.top, client.top);
    POINT at{client.left + s(984), client.top + s(552)};
    ASSERT_LT(at.x, grid.right);
    ASSERT_LT(at.y, grid.bottom);
    ::ClientToScreen(h, &at);
    ASSERT_LT(at.x, ::GetSystemMetrics(SM_CXSCREEN)) << "the point lies off the screen";
    ASSERT_LT(at.y, ::GetSystemMetrics(SM_CYSCREEN)) << "the point lies off the screen";
    EXPECT_EQ(::WindowFromPoint(at), hwnd(*form.map));

    ASSERT_TRUE(::SetCursorPos(at.x, at.y));
    INPUT presses[2] = {};
    presses[0].type = presses[1].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(2, presses, sizeof(INPUT)), 2u);
    // the messages come through the message loop
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((form.map->Col() != 61 || form.map->Row() != 34 || form.Label4->Caption() != "X: 61") &&
           std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (formmessage(msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_EQ(form.map->Col(), 61);
    EXPECT_EQ(form.map->Row(), 34);
    EXPECT_EQ(form.Label4->Caption(), "X: 61");
    EXPECT_EQ(form.Label5->Caption(), "Y: 34");
    EXPECT_EQ(form.map->State().Pitch(), s(16));
}
