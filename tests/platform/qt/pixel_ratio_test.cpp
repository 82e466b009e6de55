// On a screen scaled to 200 % the pictures come from their twice-as-large drawings,
// at the same place and size in the window's coordinates.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/painter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

// Pixels of the 2x picture that the window at ratio 2 shows unchanged, in `rect`
// (window pixels at ratio 2), out of all of them.
double Share(const QImage& shown, const QImage& picture, const QRect& rect) {
  int same = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) same += shown.pixel(x, y) == picture.pixel(x, y);
  return double(same) / (rect.width() * rect.height());
}

class PixelRatio : public ::testing::TestWithParam<std::string> {};

TEST_P(PixelRatio, at_ratio_2_the_background_comes_from_its_2x_picture) {
  QtHost host;
  testing::IdleForm form{host, GetParam()};
  host.Attach(form);
  form.Load();
  const std::string asset = GetParam() + "/form.jpg";
  const QImage doubled = QImage(AssetPath(GetParam() + "/form@2x.jpg")).convertToFormat(QImage::Format_RGB32);
  const QImage single = QImage(AssetPath(asset)).convertToFormat(QImage::Format_RGB32);
  if (single.isNull()) GTEST_SKIP() << "no art embedded";
  ASSERT_EQ(doubled.size(), single.size() * 2) << "form@2x.jpg is drawn at twice the pixels";

  const QSize client(474, 316);
  QImage shown(client * 2, QImage::Format_RGB32);
  shown.setDevicePixelRatio(2);
  PictureCache pictures;
  pictures.SetPixelRatio(2);
  {
    QPainter p(&shown);
    PaintWindow(p, form, pictures, *host.view());
  }
  // A stretch of background that no element covers at idle, in pixels at ratio 2.
  const QRect open(200, 120, 600, 340);
  EXPECT_GT(Share(shown, doubled, open), 0.99) << "the window shows the 2x picture pixel for pixel";
  const QImage upscaled = single.scaled(single.size() * 2);
  EXPECT_LT(Share(shown, upscaled, open), 0.5) << "not the 1x picture scaled up";

  // At ratio 1 the same window shows the 1x picture.
  pictures.SetPixelRatio(1);
  QImage plain(client, QImage::Format_RGB32);
  {
    QPainter p(&plain);
    PaintWindow(p, form, pictures, *host.view());
  }
  EXPECT_GT(Share(plain, single, QRect(100, 60, 300, 170)), 0.99);
}

INSTANTIATE_TEST_SUITE_P(Editions, PixelRatio, ::testing::Values("kesu", "kesu130"));

// The first frame's pictures are decoded ahead on another thread: what is drawn is
// still the picture for the ratio of the moment it is drawn at, pixel for pixel, and
// one decoded ahead for another ratio is not used.
TEST(PicturesAhead, a_picture_decoded_ahead_is_the_one_for_the_ratio_it_is_drawn_at) {
  const std::string asset = "kesu/form.jpg";
  const QImage single = QImage(AssetPath(asset)).convertToFormat(QImage::Format_RGB32);
  const QImage doubled = QImage(AssetPath("kesu/form@2x.jpg")).convertToFormat(QImage::Format_RGB32);
  if (single.isNull()) GTEST_SKIP() << "no art embedded";
  const struct {
    double ahead, drawn;
    const QImage& expected;
  } cases[] = {{1, 1, single}, {2, 2, doubled}, {2, 1, single}, {1, 2, doubled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "decoded ahead at " << c.ahead << ", drawn at " << c.drawn);
    PictureCache pictures;
    pictures.SetPixelRatio(c.ahead);
    pictures.Prefetch({asset, "kesu/no-such-picture.jpg"});
    pictures.SetPixelRatio(c.drawn);  // the window moved to another screen before its paint
    const QPixmap* got = pictures.Get(asset);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->devicePixelRatio(), c.drawn);
    EXPECT_TRUE(got->toImage().convertToFormat(QImage::Format_RGB32) == c.expected);
    EXPECT_EQ(pictures.Get("kesu/no-such-picture.jpg"), nullptr);
    pictures.Settle();
    EXPECT_EQ(pictures.Get(asset), got) << "kept once drawn";
  }
}

}  // namespace
}  // namespace kelvaro::qt
