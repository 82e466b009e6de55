#include "platform/win32/painter.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

// A picture as the element shows it: the doubled one above 96 DPI, at the
// design's size scaled to the window's DPI.
const Bitmap* Picture(PictureCache& pictures, const ui::PictureRef& ref, const Scale& scale) {
  if (!ref || scale.dpi == 96) return pictures.Get(ref);
  return pictures.Get(ref, scale.doubled(), scale.Of(ref->width), scale.Of(ref->height));
}

ui::Rgb SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return ui::Rgb(GetRValue(c)) << 16 | ui::Rgb(GetGValue(c)) << 8 | GetBValue(c);
}

// GDI with its clip set to a rectangle for the life of the object.
class Clip {
 public:
  Clip(HDC dc, const PxRect& r) : dc_(dc), saved_(SaveDC(dc)) { IntersectClipRect(dc, r.x, r.y, r.x + r.w, r.y + r.h); }
  ~Clip() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;
  int saved_;
};

// Labels have no background: only the text, clipped to the label. A label one
// line high keeps its text on that line (a long name is cut at the edge rather
// than losing its last word to an invisible second line).
void PaintLabel(Canvas& canvas, const ui::Element& e, const PxRect& r, const PxRect& clip) {
  if (e.Caption.get().empty() || r.Empty()) return;
  const bool oneLine = r.h < 2 * canvas.LineSpacing(e.font);
  // The halo stays inside the label, which is all that is repainted when it moves.
  const bool halo = host::Haloed(e);
  const int inset = halo ? canvas.HaloPx() : 0;
  const PxRect text{r.x + inset, r.y + inset, r.w - inset, r.h - inset};
  canvas.Text(Wide(e.Caption.get()), e.font, text,
              oneLine ? TextLayout::TopLeftOneLine : TextLayout::TopLeftWrapped, e.ForeColor, true,
              r.Intersected(clip), halo);
}

// A window of its own, so opaque even where its picture does not reach; the
// rim it leaves takes the picture's own edge colour rather than a grey seam.
void PaintPictureBox(Canvas& canvas, const Bitmap* picture, const PxRect& r, const PxRect& clip) {
  ui::Rgb rim = SystemColour(COLOR_BTNFACE);
  if (picture) rim = picture->pixels[std::size_t(picture->height) * std::size_t(picture->width) - 1] & 0xFFFFFF;
  canvas.Fill(r, rim, clip);
  if (picture) canvas.Draw(*picture, r.x, r.y, r.Intersected(clip));
}

// GDI leaves out a line's last pixel; the design's lines include both ends.
void PaintLine(Canvas& canvas, const ui::Element& e, const PxRect& clip) {
  Clip c(canvas.dc(), clip);
  const ui::Rgb rgb = e.ForeColor;
  const COLORREF colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  const Scale& s = canvas.scale();
  HPEN pen = CreatePen(PS_SOLID, s.Pen(), colour);
  HGDIOBJ old = SelectObject(canvas.dc(), pen);
  MoveToEx(canvas.dc(), s.Px(e.X1), s.Px(e.Y1), nullptr);
  LineTo(canvas.dc(), s.Px(e.X2), s.Px(e.Y2));
  if (s.Pen() == 1) SetPixel(canvas.dc(), s.Px(e.X2), s.Px(e.Y2), colour);
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

// The platform's push button, themed where the desktop has a visual style.
void PaintBevel(Canvas& canvas, const ui::Element& e, const PxRect& r, bool focused, HWND theme) {
  RECT rc{r.x, r.y, r.x + r.w, r.y + r.h};
  if (HTHEME data = theme ? OpenThemeData(theme, L"BUTTON") : nullptr) {
    const int state = !e.Enabled ? PBS_DISABLED : focused ? PBS_DEFAULTED : PBS_NORMAL;
    DrawThemeBackground(data, canvas.dc(), BP_PUSHBUTTON, state, &rc, nullptr);
    CloseThemeData(data);
    return;
  }
  if (focused) {
    // The classic default button: a dark frame around the bevel.
    FrameRect(canvas.dc(), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&rc, -1, -1);
  }
  DrawFrameControl(canvas.dc(), &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
}

// A button with a picture shows it as its face (centred, inside the bevel)
// under the caption, and a transparent one shows only its caption over
// whatever lies beneath.
void PaintButton(Canvas& canvas, const ui::Element& e, const PxRect& r, bool focused, PictureCache& pictures,
                 HWND theme, const PxRect& clip) {
  if (r.Empty()) return;
  const PxRect area = r.Intersected(clip);
  if (area.Empty()) return;
  const Scale& s = canvas.scale();
  const Bitmap* face = Picture(pictures, e.Picture, s);
  {
    Clip c(canvas.dc(), area);
    if (!e.transparent) PaintBevel(canvas, e, r, focused, theme);
  }
  if (face) {
    const int bevel = s.Of(2);
    const PxRect inner{r.x + bevel, r.y + bevel, r.w - 2 * bevel, r.h - 2 * bevel};
    canvas.Draw(*face, inner.x + inner.w / 2 - face->width / 2, inner.y + inner.h / 2 - face->height / 2,
                inner.Intersected(area));
  }
  const ui::Rgb colour = e.Enabled ? ui::Rgb(e.ForeColor) : SystemColour(COLOR_GRAYTEXT);
  canvas.Text(Wide(e.Caption.get()), e.font, r, TextLayout::CentredOneLine, colour, e.transparent, area);
  if (focused) {
    Clip c(canvas.dc(), area);
    const int inset = s.Of(4);
    RECT focus{r.x + inset, r.y + inset, r.x + r.w - inset, r.y + r.h - inset};
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    SetBkColor(canvas.dc(), RGB(255, 255, 255));
    DrawFocusRect(canvas.dc(), &focus);
  }
}

void PaintArea(Canvas& canvas, const ui::Window& window, PictureCache& pictures, HWND theme, const PxRect& area) {
  const Scale& s = canvas.scale();
  const PxRect client{0, 0, s.Px(window.ClientWidth()), s.Px(window.ClientHeight())};
  canvas.Fill(client, SystemColour(COLOR_BTNFACE), area);
  if (const Bitmap* background = Picture(pictures, window.Picture, s)) canvas.Draw(*background, 0, 0, area);

  for (const ui::Element* e : window.PaintOrder()) {
    if (!e->Visible) continue;
    if (!area.Intersects(s.Bounds(*e))) continue;
    const PxRect r = s.Box(*e);
    switch (e->kind()) {
      case ui::Kind::Label:
        PaintLabel(canvas, *e, r, area);
        break;
      // A picture parked out of sight or shrunk to nothing is not decoded:
      // the game keeps several tall ones visible but off the window until their turn.
      case ui::Kind::Image:
        if (r.Intersects(client))
          if (const Bitmap* picture = Picture(pictures, e->Picture, s)) canvas.Draw(*picture, r.x, r.y, r.Intersected(area));
        break;
      case ui::Kind::PictureBox:
        if (r.Intersects(client)) PaintPictureBox(canvas, Picture(pictures, e->Picture, s), r, area);
        break;
      case ui::Kind::Line:
        PaintLine(canvas, *e, area);
        break;
      case ui::Kind::Button:
        if (r.Intersects(client)) PaintButton(canvas, *e, r, window.Focused() == e, pictures, theme, area);
        break;
    }
  }
}

}  // namespace

void PaintWindow(Canvas& canvas, const ui::Window& window, PictureCache& pictures, HWND theme, const PxRect& area) {
  if (area.Empty()) return;
  PaintArea(canvas, window, pictures, theme, area);
  GdiFlush();
}

}  // namespace kelvaro::win32
