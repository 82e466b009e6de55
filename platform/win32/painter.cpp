/*
 * Gives the shared painter a canvas made of GDI calls and of the back buffer's own routines.
 * PaintWindow builds the canvas for one pass, and platform::PaintWindow calls back into it. Fills,
 * pictures and text go to the BackBuffer with the clip as an argument; lines, bevels and focus
 * rectangles are drawn straight on its DC, which Clip must narrow first. Colours travel as
 * 0xRRGGBB and are turned round only where GDI takes or returns a COLORREF.
 */
#include "platform/win32/painter.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "platform/painter.h"
#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

using platform::ButtonState;
using platform::TextEffect;
using platform::TextLayout;

// A COLORREF keeps red in its lowest byte, so the bytes are swapped: 0x00C8D0D4 from GDI becomes
// 0xD4D0C8.
ui::Rgb SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return ui::Rgb(GetRValue(c)) << 16 | ui::Rgb(GetGValue(c)) << 8 | GetBValue(c);
}

// GDI with its clip set to a rectangle for the life of the object.
class Clip {
 public:
  // IntersectClipRect can only narrow a clip, so the old one comes back through the saved state.
  // RestoreDC also undoes colours and selected objects changed in between.
  Clip(HDC dc, const PxRect& r) : dc_(dc), saved_(SaveDC(dc)) { IntersectClipRect(dc, r.x, r.y, r.x + r.w, r.y + r.h); }
  ~Clip() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

class GdiCanvas final : public platform::Canvas {
 public:
  GdiCanvas(BackBuffer& buffer, PictureCache& pictures, HWND theme)
      : buffer_(buffer), pictures_(pictures), theme_(theme) {}

  const platform::Scale& scale() const override { return buffer_.scale(); }
  ui::Rgb WindowColour() const override { return SystemColour(COLOR_BTNFACE); }
  ui::Rgb GreyText() const override { return SystemColour(COLOR_GRAYTEXT); }

  void Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip) override { buffer_.Fill(r, colour, clip); }

  bool PictureSize(const ui::PictureRef& picture, int* width, int* height) override {
    const Bitmap* bitmap = Get(picture);
    if (!bitmap) return false;
    *width = bitmap->width;
    *height = bitmap->height;
    return true;
  }

  // Rows run from the top, so the last pixel is the bottom right one: in a 3 by 2 picture, index
  // 5. The mask drops the alpha byte.
  bool PictureCorner(const ui::PictureRef& picture, ui::Rgb* colour) override {
    const Bitmap* bitmap = Get(picture);
    if (!bitmap) return false;
    *colour = bitmap->pixels[std::size_t(bitmap->height) * std::size_t(bitmap->width) - 1] & 0xFFFFFF;
    return true;
  }

  void Picture(const ui::PictureRef& picture, int x, int y, const PxRect& clip) override {
    if (const Bitmap* bitmap = Get(picture)) buffer_.Draw(*bitmap, x, y, clip);
  }

  int LineSpacing(const ui::Font& font) override { return buffer_.LineSpacing(font); }

  void Text(const std::string& text, const ui::Font& font, const PxRect& box, TextLayout layout, ui::Rgb colour,
            const TextEffect& effect, const PxRect& clip) override {
    buffer_.Text(Wide(text), font, box, layout, colour, effect, clip);
  }

  // GDI leaves out a line's last pixel; a pen one pixel wide gets it set.
  void Line(int x1, int y1, int x2, int y2, ui::Rgb rgb, const PxRect& clip) override {
    Clip c(buffer_.dc(), clip);
    const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    const int width = scale().Pen();
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(buffer_.dc(), pen);
    MoveToEx(buffer_.dc(), x1, y1, nullptr);
    LineTo(buffer_.dc(), x2, y2);
    if (width == 1) SetPixel(buffer_.dc(), x2, y2, colour);
    // The pen must leave the DC before it is deleted; `c` restores the DC only at the end of the
    // scope, which is too late.
    SelectObject(buffer_.dc(), old);
    DeleteObject(pen);
  }

  // Themed where the desktop has a visual style; else the classic bevel, with
  // the dark frame of the default button when focused.
  void ButtonBevel(const PxRect& r, ButtonState state, const PxRect& clip) override {
    Clip c(buffer_.dc(), clip);
    RECT rc{r.x, r.y, r.x + r.w, r.y + r.h};
    if (HTHEME data = theme_ ? OpenThemeData(theme_, L"BUTTON") : nullptr) {
      // The order decides: disabled wins over pressed, and pressed over focused.
      const int part = !state.enabled  ? PBS_DISABLED
                       : state.pressed ? PBS_PRESSED
                       : state.focused ? PBS_DEFAULTED
                                       : PBS_NORMAL;
      DrawThemeBackground(data, buffer_.dc(), BP_PUSHBUTTON, part, &rc, nullptr);
      CloseThemeData(data);
      return;
    }
    if (state.focused) {
      FrameRect(buffer_.dc(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The frame takes the outermost pixel on each side, so the bevel shrinks to fit inside it:
      // 75 by 23 becomes 73 by 21.
      InflateRect(&rc, -1, -1);
    }
    DrawFrameControl(buffer_.dc(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (state.pressed ? DFCS_PUSHED : 0));
  }

  void ButtonCaption(const std::string& caption, const ui::Font& font, const PxRect& r, ui::Rgb colour,
                     ButtonState state, bool, const PxRect& clip) override {
    // The box moves without changing size, so the centred caption shifts right and down with the
    // pressed button.
    const int sink = state.pressed ? scale().Of(1) : 0;
    const PxRect text{r.x + sink, r.y + sink, r.w, r.h};
    buffer_.Text(Wide(caption), font, text, TextLayout::CentredOneLine, state.enabled ? colour : GreyText(), {}, clip);
  }

  void FocusCue(const PxRect& r, ButtonState, const PxRect& clip) override {
    Clip c(buffer_.dc(), clip);
    const int inset = scale().Of(4);
    RECT focus{r.x + inset, r.y + inset, r.x + r.w - inset, r.y + r.h - inset};
    // DrawFocusRect XORs a pattern coloured by the DC's text and background colours: black leaves
    // a pixel alone, white inverts it. Drawing the cue twice in one place erases it.
    SetTextColor(buffer_.dc(), RGB(0, 0, 0));
    SetBkColor(buffer_.dc(), RGB(255, 255, 255));
    DrawFocusRect(buffer_.dc(), &focus);
  }

 private:
  // Size, corner and drawing all ask at the buffer's scale, so they see the same bitmap.
  const Bitmap* Get(const ui::PictureRef& ref) { return pictures_.Get(ref, scale()); }

  BackBuffer& buffer_;
  PictureCache& pictures_;
  HWND theme_;
};

}  // namespace

void PaintWindow(BackBuffer& buffer, const ui::Window& window, PictureCache& pictures, HWND theme, const PxRect& area) {
  if (area.Empty()) return;
  GdiCanvas gdi(buffer, pictures, theme);
  platform::PaintWindow(gdi, window, area);
  // GDI may batch its calls; the flush completes them before the caller goes on.
  GdiFlush();
}

}  // namespace kelvaro::win32
