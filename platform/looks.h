#pragma once
// What every host draws the same way though the window model does not say it:
// the halo that keeps large text legible, and where the doubled pictures are.
#include <string>

#include "ui/window.h"

namespace kelvaro::platform {

// Text as large as the falling letter crosses every picture of the game, its
// suns and red banners too: a light halo of kHaloPx (at 96 DPI) around its
// glyphs keeps it legible there without changing its colour.
constexpr double kHaloPoints = 14;
constexpr int kHaloPx = 3;
constexpr ui::Rgb kHaloTone = 0xFFFCF4;
inline bool Haloed(const ui::Element& e) { return e.font.points >= kHaloPoints; }

// The picture drawn at twice the pixels beside each one: "kesu/form@2x.jpg"
// for "kesu/form.jpg".
std::string DoubledAsset(const std::string& asset);

}  // namespace kelvaro::platform
