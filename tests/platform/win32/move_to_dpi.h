#pragma once
// A window moved to a monitor of another DPI, as the system announces the move.
#include "platform/win32/form_view.h"

namespace kelvaro::win32 {

inline void MoveToDpi(FormView& view, int dpi) {
  RECT outer{};
  GetWindowRect(view.hwnd(), &outer);
  RECT suggested{outer.left, outer.top, outer.left + (outer.right - outer.left) * dpi / view.Dpi(),
                 outer.top + (outer.bottom - outer.top) * dpi / view.Dpi()};
  SendMessageW(view.hwnd(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
}

}  // namespace kelvaro::win32
