#pragma once
// The back buffer the window is painted into before it reaches the screen,
// and the few drawing operations the painter needs beyond plain GDI: text
// laid out with a fallback face per character and blended with an opacity,
// so that the shadow and the halo of platform/painter.h can be drawn.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/looks.h"
#include "platform/painter.h"
#include "platform/win32/fonts.h"
#include "platform/win32/pictures.h"
#include "platform/win32/scale.h"

namespace kelvaro::win32 {

using platform::PxRect;
using platform::TextLayout;

// A 32-bit top-down DIB section with its own memory DC.
class Surface {
 public:
  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Keeps the contents when the size does not change.
  void Resize(int width, int height);
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t* pixels() const { return pixels_; }
  std::uint32_t Pixel(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

class BackBuffer {
 public:
  explicit BackBuffer(Fonts& fonts) : fonts_(fonts) {}

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  HDC dc() const { return surface_.dc(); }
  // The DPI that text and pictures are drawn for.
  const Scale& scale() const { return scale_; }
  void SetDpi(int dpi) { scale_.dpi = dpi; }

  void Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip);
  // At natural size from (x, y), never scaled, cut off at the clip.
  void Draw(const Bitmap& picture, int x, int y, const PxRect& clip);
  // `text` in `box` over its effect, cut off at the clip. A halo reaches
  // HaloPx() around the glyphs, also left of and above the box.
  void Text(const std::wstring& text, const ui::Font& font, const PxRect& box, TextLayout layout, ui::Rgb colour,
            const platform::TextEffect& effect, const PxRect& clip);
  int HaloPx() const { return scale_.Of(platform::kHaloPx); }
  // Line spacing of a design font in pixels.
  int LineSpacing(const ui::Font& font);

 private:
  struct Run {
    HFONT font;
    std::wstring text;
    int width;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
    int ascent = 0, descent = 0;
  };
  std::vector<Line> Layout(const std::wstring& text, const ui::Font& font, int maxWidth);
  void RenderMask(const std::vector<Line>& lines, const PxRect& box, TextLayout layout, int spacing);
  void Blend(const PxRect& box, int dx, int dy, ui::Rgb colour, int opacity, const PxRect& clip);
  void Halo(const PxRect& box, ui::Rgb tone, const PxRect& clip);

  Fonts& fonts_;
  Scale scale_;
  Surface surface_;
  Surface mask_;  // white text on black, the coverage of one text
};

}  // namespace kelvaro::win32
