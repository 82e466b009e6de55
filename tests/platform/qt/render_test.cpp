// What the idle window of each edition looks like when painted by the host.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/qt/fonts.h"
#include "platform/qt/painter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

QImage Asset(const std::string& name) {
  QImage image(AssetPath(name));
  return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels of `rect` in `rendered` that differ from `expected` placed at `origin`.
int Differences(const QImage& rendered, const QRect& rect, const QImage& expected, QPoint origin = {}) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (rendered.pixel(x, y) != expected.pixel(x - origin.x(), y - origin.y())) ++n;
  return n;
}

// Text is antialiased: its pixels are the colour itself or close to it.
int PixelsOfColour(const QImage& image, const QRect& rect, QRgb colour) {
  const auto near = [](int a, int b) { return std::abs(a - b) <= 48; };
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour)) && near(qBlue(p), qBlue(colour))) ++n;
    }
  return n;
}

class IdleRender : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (Asset(GetParam() + "/form.jpg").isNull()) GTEST_SKIP() << "no art embedded for " << GetParam();
    host.Attach(form);
    form.Load();
  }
  std::string edition() const { return GetParam(); }
  QImage Render() { return host.view()->Render(); }
  QImage Background() { return Asset(edition() + "/form.jpg"); }

  QtHost host;
  testing::IdleForm form{host, GetParam()};
};

TEST_P(IdleRender, client_area_is_the_designed_size_with_the_background_at_natural_size) {
  const QImage image = Render();
  ASSERT_EQ(image.size(), QSize(474, 316));
  // Under the letter's empty label and the hidden banners only the background shows.
  EXPECT_EQ(Differences(image, QRect(100, 60, 300, 170), Background()), 0);
}

TEST_P(IdleRender, label_text_is_drawn_in_its_colour_inside_its_bounds_only) {
  struct Case {
    const char* label;
    int width;  // twips; 0: as designed
    QRect bounds;
    QRgb colour;
  } cases[] = {
      {"rankingOrCancel", 0, QRect(330, 10, 27, 12), 0x800080},    // 排名
      {"hitsCaption", 0, QRect(32, 10, 33, 17), 0x0A246A},         // 得分, in the highlight colour
      {"rankingOrCancel", 180, QRect(330, 10, 12, 12), 0x800080},  // 名 is cut off at the right edge
  };
  const QImage background = Background();
  for (const Case& c : cases) {
    if (c.width) form.element(c.label).Width = c.width;
    const QImage image = Render();
    ASSERT_EQ(PxBox(form.element(c.label)), c.bounds) << c.label;
    EXPECT_GT(PixelsOfColour(image, c.bounds, c.colour), 3) << c.label << " is drawn in its colour";
    // A ring around the label, clear of the other panel labels and the rules.
    const QRect ring = c.bounds.adjusted(-3, -3, 3, 3);
    int outside = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y)
      for (int x = ring.left(); x <= ring.right(); ++x)
        if (!c.bounds.contains(x, y) && image.pixel(x, y) != background.pixel(x, y)) ++outside;
    EXPECT_EQ(outside, 0) << "nothing of " << c.label << " is drawn beyond its bounds";
  }
}

TEST_P(IdleRender, rules_are_one_pixel_lines_in_their_colours) {
  const QImage image = Render();
  for (int x : {17, 100, 300, 459}) {
    EXPECT_EQ(image.pixel(x, 32) & 0xFFFFFF, 0x000000u) << "panelRule at x=" << x;
    EXPECT_EQ(image.pixel(x, 33) & 0xFFFFFF, 0xFFFFFFu) << "panelRuleShade at x=" << x;
  }
  EXPECT_EQ(image.pixel(100, 31), Background().pixel(100, 31));
  EXPECT_EQ(image.pixel(100, 34), Background().pixel(100, 34));
}

// A repaint of part of the window (the damage of a moving letter) draws nothing
// beyond that part: not the rules that cross it, nor the labels beside it.
TEST_P(IdleRender, a_partial_repaint_draws_inside_its_area_only) {
  const QRect area(100, 20, 60, 30);  // across both rules, between the panel's labels
  QImage image(474, 316, QImage::Format_RGB32);
  const QRgb untouched = qRgb(255, 0, 255);
  image.fill(untouched);
  {
    QPainter p(&image);
    PictureCache pictures;
    PaintWindow(p, form, pictures, *host.view(), QRegion(area));
  }
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) outside += !area.contains(x, y) && image.pixel(x, y) != untouched;
  EXPECT_EQ(outside, 0) << "pixels drawn outside the area";
  EXPECT_EQ(image.pixel(120, 32) & 0xFFFFFF, 0x000000u) << "the rule inside the area";
  EXPECT_EQ(image.pixel(120, 33) & 0xFFFFFF, 0xFFFFFFu) << "its shade inside the area";
}

TEST_P(IdleRender, picture_element_shows_at_natural_size_clipped_and_only_when_visible) {
  ui::Element& banner = form.element("bannerStage1");
  const QImage picture = Asset(edition() + "/banner-stage1.jpg");
  ASSERT_FALSE(picture.isNull());
  const QPoint origin(152, 88);
  const QRect whole(origin, picture.size());

  EXPECT_EQ(Differences(Render(), whole, Background()), 0) << "hidden: not drawn";

  banner.Visible = true;
  EXPECT_EQ(Differences(Render(), whole, picture, origin), 0) << "visible: the picture, unscaled";

  banner.Width = 1500;  // 100 px of a 196 px picture
  const QImage clipped = Render();
  EXPECT_EQ(Differences(clipped, QRect(origin, QSize(100, 42)), picture, origin), 0);
  EXPECT_EQ(Differences(clipped, QRect(origin + QPoint(100, 0), QSize(96, 42)), Background()), 0)
      << "nothing of the picture beyond the element's width";
}

INSTANTIATE_TEST_SUITE_P(Editions, IdleRender, ::testing::Values("kesu", "kesu130"));

// At pixel ratio 1 a Song caption is its 1-bit strike, and a bold one is the
// regular strike drawn twice, a pixel apart: 得 of the bold heading over 得 of a
// regular label of the same face and size, drawn at the same place.
TEST(SongStrikes, at_ratio_1_a_bold_caption_is_the_strike_twice_a_pixel_apart) {
  if (!QFontDatabase::hasFamily(kSongStrikes)) GTEST_SKIP() << "the Song face's strikes are not installed";
  QtHost host;
  testing::IdleForm form(host, "kesu");
  host.Attach(form);
  form.Load();
  ui::Element& bold = form.element("hitsCaption");  // 宋体 9, bold
  ui::Element& regular = form.element("hotSpot");   // 宋体 9
  ASSERT_TRUE(bold.font.bold && !regular.font.bold && bold.font.points == regular.font.points);
  regular.Left = bold.Left.get();
  regular.Top = bold.Top.get();
  regular.ForeColor = bold.ForeColor.get();
  const QRect box = PxBox(bold);
  const QRgb colour = 0xFF000000u | bold.ForeColor;
  bold.Caption = "";
  const QImage bare = host.view()->Render();
  // The caption's pixels in `box`; every one of them is the caption's colour.
  const auto ink = [&](ui::Element& label) {
    label.Caption = "得";
    const QImage shown = host.view()->Render();
    label.Caption = "";
    std::set<std::pair<int, int>> pixels;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (shown.pixel(x, y) != bare.pixel(x, y)) {
          pixels.insert({x, y});
          EXPECT_EQ(shown.pixel(x, y), colour) << "a blended pixel at " << x << "," << y;
        }
    return pixels;
  };
  const auto once = ink(regular), twice = ink(bold);
  ASSERT_GT(once.size(), 20u);
  std::set<std::pair<int, int>> overstruck = once;
  for (const auto& [x, y] : once) overstruck.insert({x + 1, y});
  EXPECT_EQ(twice, overstruck);
}

TEST(ButtonRender, picture_button_shows_its_face_and_transparent_button_its_caption_only) {
  {
    QtHost host;
    testing::IdleForm kesu(host, "kesu");
    host.Attach(kesu);
    kesu.Load();
    const QImage image = host.view()->Render();
    const QImage face = Asset("kesu/begin.jpg");
    ASSERT_FALSE(face.isNull());
    const QRect button = PxBox(kesu.element("begin"));
    ASSERT_EQ(button, QRect(408, 248, 57, 25));
    // The face is centred inside a 2 px bevel; its top-left corner is not under the caption.
    const QRect inner = button.adjusted(2, 2, -2, -2);
    const QPoint faceAt = inner.center() - QPoint(face.width() / 2, face.height() / 2);
    EXPECT_EQ(Differences(image, QRect(inner.topLeft(), QSize(6, 4)), face, faceAt), 0);
    EXPECT_GT(PixelsOfColour(image, button, 0x000000), 10) << "the black caption";
  }
  {
    QtHost host;
    testing::IdleForm kesu130(host, "kesu130");
    host.Attach(kesu130);
    kesu130.Load();
    const QImage image = host.view()->Render();
    const QImage background = Asset("kesu130/form.jpg");
    const QRect button = PxBox(kesu130.element("begin"));
    ASSERT_EQ(button, QRect(408, 248, 57, 27));
    // Corners show the window picture through the button; the caption is white.
    EXPECT_EQ(Differences(image, QRect(button.topLeft(), QSize(6, 4)), background), 0);
    EXPECT_EQ(Differences(image, QRect(button.bottomRight() - QPoint(5, 3), QSize(6, 4)), background), 0);
    EXPECT_GT(PixelsOfColour(image, button, 0xFFFFFF), 10);
    kesu130.element("begin").Visible = false;
    EXPECT_EQ(Differences(host.view()->Render(), button, background), 0) << "hidden button: not drawn";
  }
}

}  // namespace
}  // namespace kelvaro::qt
