#pragma once
// The shared painter's primitives (platform/painter.h) on the page's canvas 2D
// context, in the canvas's device pixels: the browser decodes the pictures
// (the doubled ones above ratio 1) and shapes the text.
#include <string>
#include <unordered_map>

#include "platform/painter.h"

namespace kelvaro::web {

using platform::PxRect;

class WebCanvas final : public platform::Canvas {
 public:
  // Forgets the pictures of the previous ratio.
  void SetScale(platform::Scale scale);

  const platform::Scale& scale() const override { return scale_; }
  ui::Rgb WindowColour() const override { return 0xEFEFEF; }
  ui::Rgb GreyText() const override { return 0xBEBEBE; }
  void Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip) override;
  bool PictureSize(const ui::PictureRef& picture, int* width, int* height) override;
  bool PictureCorner(const ui::PictureRef& picture, ui::Rgb* colour) override;
  void Picture(const ui::PictureRef& picture, int x, int y, const PxRect& clip) override;
  int LineSpacing(const ui::Font& font) override;
  void Text(const std::string& text, const ui::Font& font, const PxRect& box, platform::TextLayout layout,
            ui::Rgb colour, const platform::TextEffect& effect, const PxRect& clip) override;
  void Line(int x1, int y1, int x2, int y2, ui::Rgb colour, const PxRect& clip) override;
  void ButtonBevel(const PxRect& r, platform::ButtonState state, const PxRect& clip) override;
  void ButtonCaption(const std::string& caption, const ui::Font& font, const PxRect& r, ui::Rgb colour,
                     platform::ButtonState state, bool plain, const PxRect& clip) override;
  void FocusCue(const PxRect& r, platform::ButtonState state, const PxRect& clip) override;

 private:
  int Id(const ui::PictureRef& picture);
  int FontPx(const ui::Font& font) const;

  platform::Scale scale_;
  std::unordered_map<std::string, int> ids_;  // of decoded pictures; -1: the page carries none
};

}  // namespace kelvaro::web
