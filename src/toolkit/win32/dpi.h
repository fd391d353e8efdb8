// The screen's DPI for a window, and the frame around a client area at a
// DPI: through Windows 10's functions where the system has them (looked up
// when running, so that the programs still start on Windows 7), otherwise
// the system's DPI and the older frame metrics.
#pragma once

#include <windows.h>

// The DPI of the monitor the window is on, as the window's DPI awareness
// sees it: 96 for a window that is not aware.
int windowdpi(HWND hwnd);

// Grows a client rectangle to the window's outer rectangle, for a window of
// hwnd's styles and menu bar at dpi.
void framerect(RECT& r, HWND hwnd, int dpi);
