#pragma once
// A window painted at more pixels (twice them, or 1.25 or 1.5 times), brought back to 1x,
// against the same window painted at 1x, element by element: every element must look the same at any scale, so a
// picture drawn at the wrong size or place, or a text laid out for the wrong DPI, shows up as the element whose pixels
// differ. The three windows a player sees most are set up on a window of either edition (tests/platform/idle_form.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scale.h"
#include "ui/form.h"

namespace kelvaro::testing {

// 0xAARRGGBB, top-down rows.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(int x, int y) const { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// For looking at what differs: with KELVARO_HALF_SCALE_DUMP set to a folder, the two
// paintings of each screen are written there as `<name>.ppm`.
inline void Dump(const Pixels& p, const std::string& name) {
  const char* folder = std::getenv("KELVARO_HALF_SCALE_DUMP");
  if (folder == nullptr) return;
  std::FILE* f = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6 %d %d 255\n", p.width, p.height);
  for (std::uint32_t v : p.argb) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// A painting at `factor` times the pixels brought back to 1x: each pixel the mean colour of
// the factor × factor square of the larger one it stands for, a pixel cut by the square's
// edge counted by the part inside, so that a ratio of 1.25 or 1.5 shrinks as evenly as 2.
inline Pixels Shrunk(const Pixels& large, double factor) {
  const int width = int(large.width / factor + 1e-9), height = int(large.height / factor + 1e-9);
  // Per output column (or row): the source pixels it covers and how much of each.
  struct Span {
    int first = 0;
    std::vector<double> weights;
  };
  auto spans = [&](int count, int limit) {
    std::vector<Span> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const double from = i * factor, to = (i + 1) * factor;
      Span& span = out[std::size_t(i)];
      span.first = int(from);
      for (int s = span.first; s < to - 1e-9 && s < limit; ++s)
        span.weights.push_back((std::min(to, s + 1.0) - std::max(from, double(s))) / factor);
    }
    return out;
  };
  const std::vector<Span> columns = spans(width, large.width), rows = spans(height, large.height);
  Pixels small{width, height, {}};
  small.argb.resize(std::size_t(width) * std::size_t(height));
  std::vector<double> across(std::size_t(width) * std::size_t(large.height) * 3);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        const Span& span = columns[std::size_t(x)];
        for (std::size_t k = 0; k < span.weights.size(); ++k)
          sum += span.weights[k] * ((large.at(span.first + int(k), y) >> (8 * c)) & 0xFF);
        across[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)] = sum;
      }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t out = 0;
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        const Span& span = rows[std::size_t(y)];
        for (std::size_t k = 0; k < span.weights.size(); ++k)
          sum += span.weights[k] *
                 across[(std::size_t(span.first + int(k)) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)];
        out |= std::uint32_t(std::clamp(std::lround(sum), 0L, 255L)) << (8 * c);
      }
      small.argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = out;
    }
  return small;
}

// Each 2×2 block as its mean colour.
inline Pixels Halved(const Pixels& twice) { return Shrunk(twice, 2); }

// The most an element may differ, as CompareElements measures it. A text is rasterised
// afresh at each size: the small Chinese captions come from the Song face's bitmaps at 1x
// and from its outlines at 2x, and the boldest of them measures up to 16.5 with right
// paintings. Pictures and the window's background are the same art at both sizes and
// stay below 4, a button with a text caption (kesu130's Begin) below 8.2; kesu's Begin
// face drawn at half its size in the button's corner measures 17.6.
inline constexpr double kMostDifferentText = 20.0;
inline constexpr double kMostDifferentPicture = 12.0;

struct ElementDifference {
  std::string element;  // "window" for the whole client area
  double mean = 0;      // mean absolute difference per channel, 0-255
  bool text = false;    // a label
  double most() const { return text ? kMostDifferentText : kMostDifferentPicture; }
};

// Each channel of each pixel as the mean of the 9×9 square around it: a glyph's stroke
// that the other scale's hinting puts a pixel aside comes out nearly the same, a picture
// drawn at another size or place does not.
class Blurred {
 public:
  explicit Blurred(const Pixels& p) : width_(p.width), height_(p.height) {
    sums_.assign(std::size_t(width_ + 1) * std::size_t(height_ + 1) * 3, 0);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        for (int c = 0; c < 3; ++c)
          Sum(x + 1, y + 1, c) = ((p.at(x, y) >> (8 * c)) & 0xFF) + Sum(x, y + 1, c) + Sum(x + 1, y, c) - Sum(x, y, c);
  }
  double at(int x, int y, int c) const {
    const int x0 = std::max(x - kRadius, 0), y0 = std::max(y - kRadius, 0);
    const int x1 = std::min(x + kRadius + 1, width_), y1 = std::min(y + kRadius + 1, height_);
    return double(Sum(x1, y1, c) - Sum(x0, y1, c) - Sum(x1, y0, c) + Sum(x0, y0, c)) / ((x1 - x0) * (y1 - y0));
  }

 private:
  static constexpr int kRadius = 4;
  std::int64_t& Sum(int x, int y, int c) {
    return sums_[(std::size_t(y) * std::size_t(width_ + 1) + std::size_t(x)) * 3 + std::size_t(c)];
  }
  std::int64_t Sum(int x, int y, int c) const {
    return sums_[(std::size_t(y) * std::size_t(width_ + 1) + std::size_t(x)) * 3 + std::size_t(c)];
  }
  int width_, height_;
  std::vector<std::int64_t> sums_;  // summed-area table per channel
};

// How far apart the two paintings are inside each visible element's box (and over the
// whole window), most different first, both blurred alike (Blurred).
inline std::vector<ElementDifference> CompareElements(const ui::Window& window, const Pixels& single,
                                                      const Pixels& halved) {
  const platform::Scale scale;
  const platform::PxRect client{0, 0, std::min(single.width, halved.width), std::min(single.height, halved.height)};
  const Blurred a(single), b(halved);
  auto mean = [&](const platform::PxRect& r) {
    const platform::PxRect box = r.Intersected(client);
    if (box.Empty()) return 0.0;
    double sum = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x)
        for (int c = 0; c < 3; ++c) sum += std::abs(a.at(x, y, c) - b.at(x, y, c));
    return sum / (3.0 * box.w * box.h);
  };
  std::vector<ElementDifference> out{{"window", mean(client)}};
  for (const ui::Element* e : window.PaintOrder()) {
    if (!e->Visible || !scale.Box(*e).Intersects(client)) continue;
    out.push_back({e->Name(), mean(scale.Box(*e)), e->kind() == ui::Kind::Label});
  }
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.mean > y.mean; });
  return out;
}

// The round: its background, the letter falling, the score panel counting, Cancel.
inline void ShowRound(ui::Form& form) {
  form.Picture = form.element("roundBackground").Picture;
  form.element("begin").Visible = false;
  form.element("letter").Caption = "K";
  form.element("letter").Top = 1800;
  form.element("letter").Visible = true;
  form.element("hitsValue").Caption = "12";
  form.element("totalValue").Caption = "40";
  form.element("countdown").Caption = "21";
  form.element("rankingOrCancel").Caption = "取消";
}

// The ranking come to rest, with a name of Latin letters and one of Chinese characters.
inline void ShowRanking(ui::Form& form) {
  const char* names[] = {"第一高手  沙滩排球", "第二高手  Zed 张三", "第三高手  花太香"};
  const char* scores[] = {" 100 分", " 61 分", " 30 分"};
  const int tops[] = {999, 1799, 2599};
  for (int place = 0; place < 3; ++place) {
    ui::Element& name = form.element("rankName" + std::to_string(place + 1));
    name.Caption = names[place];
    name.Top = tops[place];
    name.Visible = true;
    ui::Element& score = form.element("rankScore" + std::to_string(place + 1));
    score.Caption = scores[place];
    score.Visible = true;
  }
}

// The three windows, each set up on a window just loaded.
struct Screen {
  const char* name;
  void (*show)(ui::Form&);
};
inline const Screen kScreens[] = {{"idle", [](ui::Form&) {}}, {"round", ShowRound}, {"ranking", ShowRanking}};

}  // namespace kelvaro::testing
