#pragma once
// The DPI a window is drawn for; platform/scale.h makes pixels of it.
#include <windows.h>

#include "platform/scale.h"

namespace kelvaro::win32 {

using platform::PxRect;
using platform::Scale;

// GetDpiForWindow where the system has it, else the DPI of the window's DC.
int WindowDpi(HWND hwnd);
// The DPI of the screen as a whole, for what has no window yet.
int SystemDpi();

}  // namespace kelvaro::win32
