#include "platform/painter.h"

#include <cmath>

#include "platform/looks.h"

namespace kelvaro::platform {

namespace {

double Luminance(ui::Rgb c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(((c >> 16) & 0xFF) / 255.0) + 0.7152 * linear(((c >> 8) & 0xFF) / 255.0) +
         0.0722 * linear((c & 0xFF) / 255.0);
}

// Labels have no background: only the text, clipped to the label. A label one
// line high keeps its text on that line (a long name is cut at the edge rather
// than losing its last word to an invisible second line). A haloed text keeps
// its halo inside the label, which is all that is repainted when it moves.
void PaintLabel(Canvas& canvas, const ui::Element& e, const PxRect& r, const PxRect& area) {
  if (e.Caption.get().empty() || r.Empty()) return;
  const bool oneLine = r.h < 2 * canvas.LineSpacing(e.font);
  const bool halo = Haloed(e);
  const int inset = halo ? canvas.scale().Of(kHaloPx) : 0;
  const PxRect text{r.x + inset, r.y + inset, r.w - inset, r.h - inset};
  canvas.Text(e.Caption, e.font, text, oneLine ? TextLayout::TopLeftOneLine : TextLayout::TopLeftWrapped, e.ForeColor,
              EffectFor(e.ForeColor, halo, true), r.Intersected(area));
}

// A window of its own, so opaque even where its picture does not reach; the
// rim it leaves takes the picture's own edge colour rather than a grey seam.
void PaintPictureBox(Canvas& canvas, const ui::Element& e, const PxRect& r, const PxRect& area) {
  ui::Rgb rim = 0;
  if (!canvas.PictureCorner(e.Picture, &rim)) rim = canvas.WindowColour();
  canvas.Fill(r, rim, area);
  canvas.Picture(e.Picture, r.x, r.y, r.Intersected(area));
}

// The platform's push button. A button with a picture shows it as its face
// (centred, inside the bevel) under the caption, and a transparent one shows
// only its caption over whatever lies beneath. Held down, what the face
// shows sinks by a pixel, as the platform's own buttons' contents do.
void PaintButton(Canvas& canvas, const ui::Element& e, const PxRect& r, ButtonState state, const PxRect& area) {
  const PxRect clip = r.Intersected(area);
  if (clip.Empty()) return;
  const bool focused = state.focused;
  const int sink = state.pressed ? canvas.scale().Of(1) : 0;
  int faceWidth = 0, faceHeight = 0;
  const bool face = canvas.PictureSize(e.Picture, &faceWidth, &faceHeight);
  if (!e.transparent) canvas.ButtonBevel(r, state, clip);
  if (face) {
    const int bevel = canvas.scale().Of(2);
    const PxRect inner{r.x + bevel, r.y + bevel, r.w - 2 * bevel, r.h - 2 * bevel};
    canvas.Picture(e.Picture, inner.x + inner.w / 2 - faceWidth / 2 + sink,
                   inner.y + inner.h / 2 - faceHeight / 2 + sink, inner.Intersected(clip));
  }
  if (e.transparent) {
    const ui::Rgb colour = e.Enabled ? ui::Rgb(e.ForeColor) : canvas.GreyText();
    const PxRect text{r.x + sink, r.y + sink, r.w, r.h};
    canvas.Text(e.Caption, e.font, text, TextLayout::CentredOneLine, colour, EffectFor(colour, false, true), clip);
  } else {
    canvas.ButtonCaption(e.Caption, e.font, r, e.ForeColor, state, !face, clip);
  }
  if (focused) canvas.FocusCue(r, state, clip);
}

PxRect Client(const ui::Window& window, const Scale& s) {
  return {0, 0, s.Px(window.ClientWidth()), s.Px(window.ClientHeight())};
}

// A picture parked out of sight or shrunk to nothing is not decoded: the game keeps
// several tall ones visible but off the window until their turn.
bool Reaches(const ui::Element& e, const Scale& s, const PxRect& client) { return s.Box(e).Intersects(client); }

}  // namespace

TextEffect EffectFor(ui::Rgb colour, bool halo, bool shadow) {
  const double luminance = Luminance(colour);
  const bool light = luminance > 0.5, dark = luminance < 0.01;
  if (halo && !light) return {TextEffect::Halo, kHaloTone, 255};
  if (shadow && light) return {TextEffect::Shadow, 0x002800, 110};
  if (shadow && dark) return {TextEffect::Shadow, 0xFFFFFF, 130};
  return {};
}

void PaintWindow(Canvas& canvas, const ui::Window& window, const PxRect& area) {
  if (area.Empty()) return;
  const Scale& s = canvas.scale();
  const PxRect client = Client(window, s);
  canvas.Fill(client, canvas.WindowColour(), area);
  canvas.Picture(window.Picture, 0, 0, area);

  for (const ui::Element* e : window.PaintOrder()) {
    if (!e->Visible || !area.Intersects(s.Bounds(*e))) continue;
    const PxRect r = s.Box(*e);
    switch (e->kind()) {
      case ui::Kind::Label:
        PaintLabel(canvas, *e, r, area);
        break;
      case ui::Kind::Image:
        if (Reaches(*e, s, client)) canvas.Picture(e->Picture, r.x, r.y, r.Intersected(area));
        break;
      case ui::Kind::PictureBox:
        if (Reaches(*e, s, client)) PaintPictureBox(canvas, *e, r, area);
        break;
      case ui::Kind::Line:
        canvas.Line(s.Px(e->X1), s.Px(e->Y1), s.Px(e->X2), s.Px(e->Y2), e->ForeColor, area);
        break;
      case ui::Kind::Button:
        if (Reaches(*e, s, client))
          PaintButton(canvas, *e, r, {e->Enabled, window.Focused() == e, window.ShowsPressed(*e)}, area);
        break;
    }
  }
}

std::vector<ui::PictureRef> PicturesShown(const ui::Window& window, const Scale& scale) {
  const PxRect client = Client(window, scale);
  std::vector<ui::PictureRef> shown;
  if (window.Picture.get()) shown.push_back(window.Picture);
  for (const ui::Element* e : window.PaintOrder()) {
    const bool drawsPicture =
        e->kind() == ui::Kind::Image || e->kind() == ui::Kind::PictureBox || e->kind() == ui::Kind::Button;
    if (drawsPicture && e->Visible && e->Picture.get() && Reaches(*e, scale, client)) shown.push_back(e->Picture);
  }
  return shown;
}

}  // namespace kelvaro::platform
