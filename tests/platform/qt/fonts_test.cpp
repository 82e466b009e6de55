// Which installed face actually draws the text of each design face. Asking
// for a face is not enough: fontconfig substitutes silently, and only the
// glyph runs of a laid-out text tell which face drew the glyphs.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/qt/fonts.h"
#include "ui/fonts.h"

namespace kelvaro::qt {
namespace {

QStringList FacesDrawing(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList faces;
  for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
  return faces;
}

TEST(Fonts, each_design_face_is_drawn_by_its_stand_in) {
  struct Case {
    ui::Font font;
    const char* text;
    const char* face;  // every glyph run's face starts with this
  } cases[] = {
      {ui::design::kPanel, "排名", "AR PL UMing"},         {ui::design::kLetter, "得分时间总分取消", "AR PL UMing"},
      {ui::Font{"宋体", 9.75}, "沙滩排球", "AR PL UMing"}, {ui::design::kDefault, "花太香", "AR PL UMing"},
      {ui::design::kVersion, "Ver 1.33", "DejaVu Sans"},   {ui::design::kButton, "Begin", "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) {
    const QStringList faces = FacesDrawing(QString::fromUtf8(c.text), MapFont(c.font));
    ASSERT_FALSE(faces.isEmpty()) << c.text;
    for (const QString& face : faces)
      EXPECT_TRUE(face.startsWith(QLatin1String(c.face)))
          << c.text << " in " << c.font.face << " is drawn with " << face.toStdString();
  }
}

TEST(Fonts, sizes_are_pixels_at_96_dpi_whatever_the_screen) {
  struct Case {
    ui::Font font;
    int pixels;
  } cases[] = {{ui::design::kLetter, 21},
               {ui::design::kPanel, 12},
               {ui::design::kVersion, 11},
               {ui::design::kRankScore, 13},
               {ui::design::kButton, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(QFontInfo(MapFont(c.font)).pixelSize(), c.pixels) << c.font.points << " pt";
  }
}

}  // namespace
}  // namespace kelvaro::qt
