/*
 * Draws into an off-screen 32-bit surface, partly through GDI and partly by writing its pixels
 * directly. Rectangles and pictures go straight to the surface's DC. Text takes a longer way:
 * Layout picks a face for each character and splits the text into lines of runs, RenderMask draws
 * those white on black into mask_, and Halo and Blend read that mask as coverage and mix a colour
 * into surface_. The mask holds one text at a time, so each text must be blended before the next
 * is rendered. The surface has to be sized before anything is drawn or measured, because its DC
 * does not exist until then.
 */
#include "platform/win32/back_buffer.h"

#include <algorithm>

#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

// COLORREF keeps red in the lowest byte, the reverse of ui::Rgb: 0xFF8000 becomes 0x000080FF.
COLORREF Ref(ui::Rgb rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

// The DC's original bitmap goes back in first, since GDI does not delete a bitmap that is still
// selected into a DC.
Surface::~Surface() {
  if (dc_) {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

void Surface::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (dc_ && width == width_ && height == height_) return;
  void* bits = nullptr;
  HBITMAP bitmap = NewDib(width, height, &bits);
  // On failure the previous bitmap, pixels and size all stay in place and still match each other.
  if (!bitmap) return;
  if (!dc_) {
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap);
  } else {
    // The new bitmap pushes the old one out of the DC, which makes the old one deletable. old_ is
    // left alone: it must stay the DC's original object for the destructor.
    SelectObject(dc_, bitmap);
    DeleteObject(bitmap_);
  }
  bitmap_ = bitmap;
  pixels_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  std::fill(pixels_, pixels_ + std::size_t(width) * std::size_t(height), 0u);
}

void BackBuffer::Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip) {
  const PxRect a = r.Intersected(clip);
  if (a.Empty()) return;
  const RECT rc{a.x, a.y, a.x + a.w, a.y + a.h};
  HBRUSH brush = CreateSolidBrush(Ref(colour));
  FillRect(dc(), &rc, brush);
  DeleteObject(brush);
}

void BackBuffer::Draw(const Bitmap& picture, int x, int y, const PxRect& clip) {
  const PxRect a = PxRect{x, y, picture.width, picture.height}.Intersected(clip);
  if (a.Empty()) return;
  HDC source = CreateCompatibleDC(dc());
  HGDIOBJ old = SelectObject(source, picture.handle);
  // The source offset is what the clip cut off: a picture at x = 10 clipped to start at 15 is
  // copied from its column 5.
  BitBlt(dc(), a.x, a.y, a.w, a.h, source, a.x - x, a.y - y, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

int BackBuffer::LineSpacing(const ui::Font& font) {
  HGDIOBJ old = SelectObject(dc(), fonts_.Chain(font, scale_.dpi).front());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc(), &tm);
  SelectObject(dc(), old);
  return tm.tmHeight + tm.tmExternalLeading;
}

// Each character goes to the first face of the chain that has it; runs of
// one face are measured together.
std::vector<BackBuffer::Line> BackBuffer::Layout(const std::wstring& text, const ui::Font& font, int maxWidth) {
  const std::vector<HFONT>& chain = fonts_.Chain(font, scale_.dpi);
  HDC dc = this->dc();
  HGDIOBJ old = SelectObject(dc, chain.front());

  // Index 0 is also the fallback: a character that no face has stays with the first face.
  std::vector<std::size_t> faceOf(text.size(), 0);
  std::vector<bool> decided(text.size(), false);
  for (std::size_t f = 0; f < chain.size(); ++f) {
    SelectObject(dc, chain[f]);
    std::vector<WORD> glyphs(text.size());
    if (GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
      continue;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (decided[i]) continue;
      // A character beyond the 16-bit range: the Chinese face tries it as a pair.
      if (IsSurrogate(text[i])) {
        // Both halves of a pair get the last face of the chain, so the run they are measured and
        // drawn in never splits them.
        faceOf[i] = chain.size() - 1;
        continue;
      }
      // 0xFFFF is GDI's mark for a missing glyph, requested by the flag above. Once decided, a
      // character is not taken over by a later face.
      if (glyphs[i] != 0xFFFF) {
        faceOf[i] = f;
        decided[i] = true;
      }
    }
  }

  // Width of every character in its face.
  std::vector<int> advance(text.size(), 0);
  std::vector<int> ascent(chain.size()), descent(chain.size());
  for (std::size_t f = 0; f < chain.size(); ++f) {
    SelectObject(dc, chain[f]);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    ascent[f] = tm.tmAscent;
    descent[f] = tm.tmDescent;
  }
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    while (j < text.size() && faceOf[j] == faceOf[i]) ++j;
    SelectObject(dc, chain[faceOf[i]]);
    std::vector<int> extents(j - i);
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str() + i, int(j - i), 0, nullptr, extents.data(), &size);
    // The extents are running totals from the start of the run, so each advance is a difference:
    // 7, 15, 20 gives 7, 8, 5.
    for (std::size_t k = i; k < j; ++k) advance[k] = extents[k - i] - (k > i ? extents[k - i - 1] : 0);
    i = j;
  }
  SelectObject(dc, old);

  const std::vector<LineSpan> spans = BreakLines(text, advance, maxWidth);
  std::vector<Line> lines;
  for (auto [b, e] : spans) {
    Line line;
    for (std::size_t i = b; i < e;) {
      std::size_t j = i;
      Run run{chain[faceOf[i]], {}, 0};
      while (j < e && faceOf[j] == faceOf[i]) {
        run.text += text[j];
        run.width += advance[j];
        ++j;
      }
      line.ascent = std::max(line.ascent, ascent[faceOf[i]]);
      line.descent = std::max(line.descent, descent[faceOf[i]]);
      line.width += run.width;
      line.runs.push_back(std::move(run));
      i = j;
    }
    // A blank line has no run to take a height from; the first face's keeps it from collapsing.
    if (line.runs.empty()) {
      line.ascent = ascent[0];
      line.descent = descent[0];
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void BackBuffer::RenderMask(const std::vector<Line>& lines, const PxRect& box, TextLayout layout, int spacing) {
  // The mask never shrinks, so it may be wider than the box. Its rows must be stepped by
  // mask_.width(), not box.w.
  mask_.Resize(std::max(box.w, mask_.width()), std::max(box.h, mask_.height()));
  // Resize keeps the old contents when the size is unchanged, so the previous text has to be wiped
  // here.
  std::fill(mask_.pixels(), mask_.pixels() + std::size_t(mask_.width()) * std::size_t(mask_.height()), 0u);
  HDC dc = mask_.dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  // With the baseline as reference point, runs in faces of different ascent still line up on one
  // line.
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int top = 0;
  // A box 30 high and a line of ascent 12 and descent 4 give a top of 7. Text taller than the box
  // gets a negative top and loses about as much above as below.
  if (layout == TextLayout::CentredOneLine && !lines.empty()) top = (box.h - (lines[0].ascent + lines[0].descent)) / 2;
  for (const Line& line : lines) {
    int x = layout == TextLayout::CentredOneLine ? (box.w - line.width) / 2 : 0;
    for (const Run& run : line.runs) {
      SelectObject(dc, run.font);
      ExtTextOutW(dc, x, top + line.ascent, 0, nullptr, run.text.c_str(), UINT(run.text.size()), nullptr);
      x += run.width;
    }
    top += std::max(spacing, line.ascent + line.descent);
    if (layout != TextLayout::TopLeftWrapped) break;
  }
  SelectObject(dc, old);
  // GDI may batch its calls. They must be finished before Halo and Blend touch the pixels through
  // plain pointers.
  GdiFlush();
}

// The mask's coverage as opacity: each pixel moves towards `colour` by coverage × opacity.
void BackBuffer::Blend(const PxRect& box, int dx, int dy, ui::Rgb colour, int opacity, const PxRect& clip) {
  // Direct pixel writes get no clipping from GDI, so the surface's own bounds must be applied here
  // too.
  const PxRect a = PxRect{box.x + dx, box.y + dy, box.w, box.h}.Intersected(clip).Intersected(
      {0, 0, surface_.width(), surface_.height()});
  if (a.Empty()) return;
  const int cr = int((colour >> 16) & 0xFF), cg = int((colour >> 8) & 0xFF), cb = int(colour & 0xFF);
  for (int y = a.y; y < a.y + a.h; ++y) {
    const std::uint32_t* m = mask_.pixels() + std::size_t(y - box.y - dy) * std::size_t(mask_.width());
    std::uint32_t* d = surface_.pixels() + std::size_t(y) * std::size_t(surface_.width());
    for (int x = a.x; x < a.x + a.w; ++x) {
      // Any colour channel would do, as white text on black with grey antialiasing has them equal;
      // green is read.
      const int coverage = int((m[x - box.x - dx] >> 8) & 0xFF);
      if (coverage == 0) continue;
      // Coverage 128 at opacity 128 gives 64, about a quarter of the way to the colour. The
      // arithmetic stays signed because a channel may have to go down.
      const int k = coverage * opacity / 255;
      const std::uint32_t p = d[x];
      const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
      d[x] = std::uint32_t((r + (cr - r) * k / 255) << 16 | (g + (cg - g) * k / 255) << 8 | (b + (cb - b) * k / 255));
    }
  }
}

// The glyphs' outline stroked HaloPx() wide on either side, round at the
// joins: every pixel within HaloPx() of the glyphs, as much as the glyph
// coverage nearest to it.
void BackBuffer::Halo(const PxRect& box, ui::Rgb tone, const PxRect& clip) {
  const int r = HaloPx();
  const PxRect area = PxRect{box.x - r, box.y - r, box.w + 2 * r, box.h + 2 * r}.Intersected(clip).Intersected(
      {0, 0, surface_.width(), surface_.height()});
  if (area.Empty()) return;
  const int cr = int((tone >> 16) & 0xFF), cg = int((tone >> 8) & 0xFF), cb = int(tone & 0xFF);
  auto coverage = [&](int mx, int my) {
    // The mask can be larger than the box or end at its edge, so whatever lies outside the box
    // counts as uncovered.
    if (mx < 0 || my < 0 || mx >= box.w || my >= box.h) return 0;
    return int((mask_.Pixel(mx, my) >> 8) & 0xFF);
  };
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* d = surface_.pixels() + std::size_t(y) * std::size_t(surface_.width());
    for (int x = area.x; x < area.x + area.w; ++x) {
      int k = 0;
      // The offsets form a disc: with r = 2, (1, 1) counts since 2 <= 4, but (2, 1) does not since
      // 5 > 4. No further row is searched once coverage is full, as it cannot rise above 255.
      for (int dy = -r; dy <= r && k < 255; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= r * r) k = std::max(k, coverage(x - box.x + dx, y - box.y + dy));
      if (k == 0) continue;
      const std::uint32_t p = d[x];
      const int pr = int((p >> 16) & 0xFF), pg = int((p >> 8) & 0xFF), pb = int(p & 0xFF);
      d[x] = std::uint32_t((pr + (cr - pr) * k / 255) << 16 | (pg + (cg - pg) * k / 255) << 8 |
                           (pb + (cb - pb) * k / 255));
    }
  }
}

void BackBuffer::Text(const std::wstring& text, const ui::Font& font, const PxRect& box, TextLayout layout,
                      ui::Rgb colour, const platform::TextEffect& effect, const PxRect& clip) {
  if (text.empty() || box.Empty() || !box.Intersects(clip)) return;
  const std::vector<Line> lines = Layout(text, font, layout == TextLayout::TopLeftWrapped ? box.w : 0);
  // A one-line text is cut at the clip, not at the box: give it room to the right.
  PxRect maskBox = box;
  if (layout == TextLayout::TopLeftOneLine && !lines.empty()) maskBox.w = std::max(box.w, lines[0].width + 2);
  // One rendering of the mask serves all passes below; the effect only changes the offset, colour
  // and opacity it is blended with.
  RenderMask(lines, maskBox, layout, LineSpacing(font));
  GdiFlush();
  if (effect.kind == platform::TextEffect::Halo) {
    const int r = HaloPx();
    // This rectangle starts r before the box but ends at its right and bottom edges: x = 10, w =
    // 50 and r = 2 span 8 to 60.
    Halo(maskBox, effect.tone, PxRect{box.x - r, box.y - r, box.w + r, box.h + r}.Intersected(clip));
  } else if (effect.kind == platform::TextEffect::Shadow) {
    for (const auto& d : platform::kShadowOffsets)
      Blend(maskBox, scale_.Of(d.dx), scale_.Of(d.dy), effect.tone, effect.opacity, box.Intersected(clip));
  }
  // The glyphs come last, at full opacity, so that they cover the effect beneath them.
  Blend(maskBox, 0, 0, colour, 255, box.Intersected(clip));
}

}  // namespace kelvaro::win32
