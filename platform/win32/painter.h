#pragma once
// The shared painter (platform/painter.h) drawn with GDI into the back buffer.
#include <windows.h>

#include "platform/win32/back_buffer.h"
#include "platform/win32/pictures.h"
#include "ui/window.h"

namespace kelvaro::win32 {

// Paints what lies inside `area` (client pixels); elements outside it are not
// drawn at all. `theme` is the window the buttons take their visual style from.
void PaintWindow(BackBuffer& buffer, const ui::Window& window, PictureCache& pictures, HWND theme, const PxRect& area);

}  // namespace kelvaro::win32
