// The falling letter keeps its red but must read wherever it falls: over the sky, the
// sun and the red stage banner of every round background of both editions.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/painter.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

double Luminance(QRgb c) {
  auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb Mean(const QImage& image, const QRect& r) {
  long red = 0, green = 0, blue = 0, n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x, ++n) {
      const QRgb p = image.pixel(x, y);
      red += qRed(p), green += qGreen(p), blue += qBlue(p);
    }
  return qRgb(int(red / n), int(green / n), int(blue / n));
}

struct Scene {
  const char* edition;
  const char* background;  // the element whose picture the window shows in the round
  const char* banner;      // the stage banner shown over it, or nullptr
};

const Scene kScenes[] = {
    {"kesu", "roundBackground", nullptr},           {"kesu", "lastRoundBackground", nullptr},
    {"kesu", "roundBackground", "bannerStage1"},    {"kesu", "lastRoundBackground", "bannerStage4"},
    {"kesu130", "roundBackground", nullptr},        {"kesu130", "lastRoundBackground", nullptr},
    {"kesu130", "roundBackground", "bannerStage2"}, {"kesu130", "lastRoundBackground", "bannerStage4"},
};

void PrintTo(const Scene& s, std::ostream* out) {
  *out << s.edition << " " << s.background << (s.banner ? " + " : "") << (s.banner ? s.banner : "");
}

class LetterContrast : public ::testing::TestWithParam<Scene> {};

TEST_P(LetterContrast, the_letter_stands_out_from_its_surroundings_at_the_worst_spot) {
  const Scene& scene = GetParam();
  QtHost host;
  testing::IdleForm form{host, scene.edition};
  host.Attach(form);
  form.Load();
  if (!host.view()->Render().pixel(0, 0)) GTEST_SKIP() << "no art embedded";
  form.Picture = form.element(scene.background).Picture;
  for (const char* hidden : {"journey1", "journey2", "journey3", "begin", "focusButton"})
    form.element(hidden).Visible = false;
  if (scene.banner) {
    form.element("stageBanner").Picture = form.element(scene.banner).Picture;
    form.element("stageBanner").Visible = true;
  }
  ui::Element& letter = form.element("letter");
  letter.Caption = "";
  const QImage bare = host.view()->Render();

  // Where the glyph sits in its label, from the letter drawn once anywhere.
  const QRgb red = qRgb(255, 0, 0);
  letter.Caption = "m";
  letter.Left = letter.Top = 100 * ui::kTwipsPerPixel;
  QImage shown = host.view()->Render();
  // The letter's own pixels: its red, where the screen without the letter is not that red.
  auto solid = [&](int x, int y) {
    const QRgb p = shown.pixel(x, y), under = bare.pixel(x, y);
    const bool letterRed = qRed(p) > 225 && qGreen(p) < 40 && qBlue(p) < 40;
    return letterRed && std::abs(qGreen(under) - qGreen(p)) + std::abs(qBlue(under) - qBlue(p)) > 30;
  };
  QRect glyph;
  for (int y = 100; y < 100 + PxBox(letter).height(); ++y)
    for (int x = 100; x < 100 + PxBox(letter).width(); ++x)
      if (solid(x, y)) glyph |= QRect(x, y, 1, 1);
  ASSERT_FALSE(glyph.isEmpty());
  const QPoint inLabel = glyph.topLeft() - QPoint(100, 100);

  // The worst spot: where a glyph-sized patch of the screen is closest to the red.
  const QRect area = QRect(0, 40, bare.width(), bare.height() - 40).adjusted(0, 0, -glyph.width(), -glyph.height());
  QPoint worst;
  double lowest = 1e9;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2)
      if (const double c = Contrast(red, Mean(bare, QRect(QPoint(x, y), glyph.size()))); c < lowest) {
        lowest = c;
        worst = QPoint(x, y);
      }

  // The letter drawn there: its solid pixels, and the pixels two away from them (those
  // one away blend the two), whose average tone it must stand out from.
  letter.Left = (worst.x() - inLabel.x()) * ui::kTwipsPerPixel;
  letter.Top = (worst.y() - inLabel.y()) * ui::kTwipsPerPixel;
  shown = host.view()->Render();
  const QRect box = glyph.translated(worst - glyph.topLeft()).adjusted(-3, -3, 3, 3).intersected(shown.rect());
  std::vector<QRgb> ring;
  int solidPixels = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      if (solid(x, y)) {
        ++solidPixels;
        continue;
      }
      int nearest = 99;
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (box.contains(x + dx, y + dy) && solid(x + dx, y + dy))
            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
      if (nearest == 2) ring.push_back(shown.pixel(x, y));
    }
  ASSERT_GT(solidPixels, 20) << "the letter was drawn at " << worst.x() << "," << worst.y();
  ASSERT_GT(ring.size(), 40u);
  long sum[3] = {0, 0, 0};
  for (QRgb p : ring) sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
  const auto n = long(ring.size());
  const QRgb around = qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
  EXPECT_GE(Contrast(red, around), 3.0) << "worst spot " << worst.x() << "," << worst.y() << " (background contrast "
                                        << lowest << ":1)";
}

INSTANTIATE_TEST_SUITE_P(RoundBackgrounds, LetterContrast, ::testing::ValuesIn(kScenes), [](const auto& info) {
  std::string name = std::string(info.param.edition) + "_" + info.param.background;
  if (info.param.banner) name += std::string("_") + info.param.banner;
  return name;
});

}  // namespace
}  // namespace kelvaro::qt
