#include "platform/web/web_canvas.h"

#include <cmath>

#include "platform/looks.h"
#include "platform/web/bridge.h"

namespace kelvaro::web {

// A clip rectangle as the bridge's last four arguments.
#define KW_CLIP(c) (c).x, (c).y, (c).w, (c).h

void WebCanvas::SetScale(platform::Scale scale) {
  if (scale.dpi != scale_.dpi) ids_.clear();
  scale_ = scale;
}

// The doubled picture above ratio 1, where the page carries one. A picture the
// browser is still decoding is left out of this frame and not remembered: the
// page has the window drawn anew once it is there.
int WebCanvas::Id(const ui::PictureRef& picture) {
  constexpr int kNone = -1, kOnItsWay = -2;
  if (!picture) return kNone;
  if (const auto at = ids_.find(picture->asset); at != ids_.end()) return at->second;
  int id = scale_.doubled() ? kw_picture(platform::DoubledAsset(picture->asset).c_str()) : kNone;
  if (id == kNone) id = kw_picture(picture->asset.c_str());
  if (id == kOnItsWay) return kNone;
  ids_[picture->asset] = id;
  return id;
}

// At ratio 1 a picture is drawn as it was painted; at any other ratio at the
// design's size scaled to the ratio, from the doubled picture above 1.
bool WebCanvas::PictureSize(const ui::PictureRef& picture, int* width, int* height) {
  const int id = Id(picture);
  if (id < 0) return false;
  if (scale_.dpi == 96) {
    *width = kw_picture_width(id);
    *height = kw_picture_height(id);
  } else {
    *width = scale_.Of(picture->width);
    *height = scale_.Of(picture->height);
  }
  return true;
}

bool WebCanvas::PictureCorner(const ui::PictureRef& picture, ui::Rgb* colour) {
  const int id = Id(picture);
  if (id < 0) return false;
  *colour = kw_picture_corner(id);
  return true;
}

void WebCanvas::Picture(const ui::PictureRef& picture, int x, int y, const PxRect& clip) {
  int w = 0, h = 0;
  if (clip.Empty() || !PictureSize(picture, &w, &h)) return;
  kw_draw_picture(Id(picture), x, y, w, h, KW_CLIP(clip));
}

void WebCanvas::Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip) {
  kw_fill(r.x, r.y, r.w, r.h, colour, KW_CLIP(clip));
}

int WebCanvas::FontPx(const ui::Font& font) const {
  return int(std::lround(font.points * 96.0 / 72.0 * scale_.factor()));
}

int WebCanvas::LineSpacing(const ui::Font& font) {
  return kw_line_spacing(font.face.c_str(), FontPx(font), font.bold, font.italic);
}

// The halo is the glyphs' outline stroked wide under them; the shadow the
// glyphs again, translucent, at its offsets.
void WebCanvas::Text(const std::string& text, const ui::Font& font, const PxRect& box, platform::TextLayout layout,
                     ui::Rgb colour, const platform::TextEffect& effect, const PxRect& clip) {
  if (text.empty() || clip.Empty()) return;
  const int px = FontPx(font);
  const auto draw = [&](int dx, int dy, ui::Rgb rgb, int alpha, int stroke) {
    kw_text(text.c_str(), font.face.c_str(), px, font.bold, font.italic, box.x + dx, box.y + dy, box.w, box.h,
            int(layout), rgb, alpha, stroke, KW_CLIP(clip));
  };
  if (effect.kind == platform::TextEffect::Halo) {
    draw(0, 0, effect.tone, 255, 2 * scale_.Of(platform::kHaloPx));
  } else if (effect.kind == platform::TextEffect::Shadow) {
    for (const auto& d : platform::kShadowOffsets)
      draw(scale_.Of(d.dx), scale_.Of(d.dy), effect.tone, effect.opacity, 0);
  }
  draw(0, 0, colour, 255, 0);
}

void WebCanvas::Line(int x1, int y1, int x2, int y2, ui::Rgb colour, const PxRect& clip) {
  kw_line(x1, y1, x2, y2, colour, scale_.Pen(), KW_CLIP(clip));
}

void WebCanvas::ButtonBevel(const PxRect& r, platform::ButtonState state, const PxRect& clip) {
  kw_bevel(r.x, r.y, r.w, r.h, state.enabled, state.pressed, state.focused, scale_.factor(), KW_CLIP(clip));
}

// The caption centred on the face, sunk by a pixel while the button is held.
void WebCanvas::ButtonCaption(const std::string& caption, const ui::Font& font, const PxRect& r, ui::Rgb colour,
                              platform::ButtonState state, bool, const PxRect& clip) {
  const int sink = state.pressed ? scale_.Of(1) : 0;
  Text(caption, font, {r.x + sink, r.y + sink, r.w, r.h}, platform::TextLayout::CentredOneLine,
       state.enabled ? colour : GreyText(), {}, clip);
}

void WebCanvas::FocusCue(const PxRect& r, platform::ButtonState, const PxRect& clip) {
  kw_focus_cue(r.x, r.y, r.w, r.h, scale_.factor(), KW_CLIP(clip));
}

}  // namespace kelvaro::web
