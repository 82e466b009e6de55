// Both editions' windows at ratio 2, halved, against ratio 1, element by element.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "platform/qt/fonts.h"
#include "platform/qt/painter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/half_scale.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

testing::Pixels Paint(const ui::Window& window, const QWidget& widget, int ratio) {
  QImage image(QSize(474, 316) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  PictureCache pictures;
  pictures.SetPixelRatio(ratio);
  {
    QPainter p(&image);
    PaintWindow(p, window, pictures, widget);
  }
  testing::Pixels out{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    out.argb.insert(out.argb.end(), row, row + image.width());
  }
  return out;
}

class HalfScale : public ::testing::TestWithParam<std::string> {};

TEST_P(HalfScale, every_element_at_ratio_2_halved_looks_as_at_ratio_1) {
  if (QImage(AssetPath(GetParam() + "/form.jpg")).isNull()) GTEST_SKIP() << "no art embedded";
  // With the Song face's strikes, ratio 1 draws the captions from another face on purpose: the
  // comparison is of the layout, so it runs where the strikes are left out (qt_without_song_strikes).
  if (HasStrike(kSongStrikes, 12)) GTEST_SKIP() << "the Song strikes are installed: see qt_without_song_strikes";
  for (const testing::Screen& screen : testing::kScreens) {
    SCOPED_TRACE(screen.name);
    QtHost host;
    testing::IdleForm form{host, GetParam()};
    host.Attach(form);
    form.Load();
    screen.show(form);
    const testing::Pixels single = Paint(form, *host.view(), 1);
    const testing::Pixels halved = testing::Halved(Paint(form, *host.view(), 2));
    testing::Dump(single, "qt-" + GetParam() + "-" + screen.name + "-1x");
    testing::Dump(halved, "qt-" + GetParam() + "-" + screen.name + "-2x-halved");
    const auto differences = testing::CompareElements(form, single, halved);
    std::ostringstream all;
    for (const auto& d : differences) all << d.element << " " << d.mean << "; ";
    for (const auto& d : differences) EXPECT_LT(d.mean, d.most()) << d.element << " (all: " << all.str() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, HalfScale, ::testing::Values("kesu", "kesu130"));

}  // namespace
}  // namespace kelvaro::qt
