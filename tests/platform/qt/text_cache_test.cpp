// Texts drawn from their kept pictures show exactly what drawing them afresh shows:
// the falling letter with its halo over the round's background and every caption
// beside it (kept or not), in whole frames and in the strips the letter's fall
// repaints, at the pixel ratios of an ordinary and a doubled screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "platform/qt/painter.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

struct Case {
  const char* edition;
  int ratio;
};

class TextCacheFrames : public ::testing::TestWithParam<Case> {};

TEST_P(TextCacheFrames, a_kept_text_gives_the_pixels_of_one_drawn_afresh) {
  const Case c = GetParam();
  QtHost host;
  testing::IdleForm form{host, c.edition};
  host.Attach(form);
  form.Load();
  form.Picture = form.element("roundBackground").Picture;
  ui::Element& letter = form.element("letter");
  letter.Caption = "w";
  letter.Visible = true;

  PictureCache pictures;
  pictures.SetPixelRatio(c.ratio);
  const QSize client(Px(form.ClientWidth()), Px(form.ClientHeight()));
  auto paint = [&](TextCache* texts, const QRegion& area) {
    QImage image(client * c.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(c.ratio);
    image.fill(Qt::black);
    QPainter p(&image);
    PaintWindow(p, form, pictures, *host.view(), area, texts);
    return image;
  };

  TextCache texts;
  // The letter falls in steps of a few pixels, each frame first whole, then only
  // the strip its old and new places cover, as the damage rule repaints it.
  for (int step = 0; step < 6; ++step) {
    const QRect before = PxBox(letter);
    letter.Top = (60 + 7 * step) * ui::kTwipsPerPixel;
    letter.Left = (40 + 53 * step) * ui::kTwipsPerPixel;
    if (step == 4) letter.Caption = "q";  // a new caption is drawn afresh, then kept in turn
    const QRegion strip = QRegion(before) | QRegion(PxBox(letter));
    for (const QRegion& area : {QRegion(), strip}) {
      const QImage fresh = paint(nullptr, area), kept = paint(&texts, area);
      int differing = 0;
      for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x) differing += fresh.pixel(x, y) != kept.pixel(x, y);
      EXPECT_EQ(differing, 0) << "step " << step << (area.isEmpty() ? ", whole frame" : ", strip");
    }
  }
  // Frames after the first two came from kept pictures: the letter's and the unshadowed captions'.
  EXPECT_GT(texts.Hits(), 20);
}

INSTANTIATE_TEST_SUITE_P(EditionsAndRatios, TextCacheFrames,
                         ::testing::Values(Case{"kesu", 1}, Case{"kesu", 2}, Case{"kesu130", 1}, Case{"kesu130", 2}),
                         [](const auto& info) {
                           return std::string(info.param.edition) + "_ratio" + std::to_string(info.param.ratio);
                         });

}  // namespace
}  // namespace kelvaro::qt
