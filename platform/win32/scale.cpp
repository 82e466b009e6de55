/*
 * Asks the system for a DPI and falls back to the device context, then to 96, so the result is
 * positive.
 */
#include "platform/win32/scale.h"

namespace kelvaro::win32 {

int WindowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up at run time, since a direct import would stop the program from loading where user32
  // lacks it.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && hwnd) {
    const UINT dpi = getDpiForWindow(hwnd);
    if (dpi > 0) return int(dpi);
  }
  HDC dc = GetDC(hwnd);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
  if (dc) ReleaseDC(hwnd, dc);
  return dpi > 0 ? dpi : 96;
}

int SystemDpi() { return WindowDpi(nullptr); }

}  // namespace kelvaro::win32
