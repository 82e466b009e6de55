#pragma once
#include <cstdint>
#include <string>

namespace kelvaro::ui {

// 0xRRGGBB, the order painters use.
using Rgb = std::uint32_t;

// The game states its colours in the 0x00BBGGRR order of its original
// platform (255 is red); this turns them into Rgb.
constexpr Rgb FromBgr(std::uint32_t bgr) { return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu); }

struct Font {
  std::string face;  // design face name, e.g. "宋体"; empty: the default face
  double points = 9;
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

constexpr int kTwipsPerPixel = 15;

}  // namespace kelvaro::ui
