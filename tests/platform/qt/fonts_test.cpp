// Which installed face actually draws the text of each design face. Asking
// for a face is not enough: fontconfig substitutes silently, and only the
// glyph runs of a laid-out text tell which face drew the glyphs.
#include <gtest/gtest.h>

#include <QFontDatabase>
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

// At pixel ratio 1 a Song caption of a size the Song face has a strike of comes
// from that strike, glyphs it lacks (ς) from the outline face, and its bold is a
// regular font a pixel wider per glyph, overstruck by the painter. Everything else
// is drawn as MapFont says, and so is everything where the strikes are not
// installed (qt_without_song_strikes runs this so).
TEST(Fonts, song_captions_with_a_strike_come_from_it_at_ratio_1) {
  const bool installed = QFontDatabase::hasFamily(kSongStrikes);
  struct Case {
    ui::Font font;
    qreal ratio;
    const char* text;
    bool strike;          // drawn from the strike when installed
    const char* outline;  // the face otherwise
  } cases[] = {
      {ui::design::kPanel, 1, "得分30", true, "AR PL UMing"},
      {ui::design::kDefault, 1, "花太香", true, "AR PL UMing"},
      {ui::Font{"宋体", 9.75}, 1, "第三高手", true, "AR PL UMing"},  // 13 pixels
      {ui::design::kPanel, 2, "得分", false, "AR PL UMing"},
      {ui::Font{"宋体", 8.25}, 1, "得分", false, "AR PL UMing"},  // 11 pixels: no strike
      {ui::design::kLetter, 1, "w", false, "AR PL UMing"},        // 21 pixels: no strike
      {ui::design::kVersion, 1, "Ver 1.33", false, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const DrawnFont drawn = FontFor(c.font, c.ratio, text);
    const bool strike = c.strike && installed;
    const std::string what =
        std::string(c.text) + " at " + std::to_string(c.font.points) + " pt, ratio " + std::to_string(int(c.ratio));
    for (const QString& face : FacesDrawing(text, drawn.font))
      EXPECT_TRUE(face.startsWith(QLatin1String(strike ? kSongStrikes : c.outline)))
          << what << " is drawn with " << face.toStdString();
    EXPECT_EQ(drawn.overstruck, strike && c.font.bold) << what;
    if (strike) {
      EXPECT_FALSE(drawn.font.bold()) << what;
      EXPECT_EQ(drawn.font.letterSpacing(), c.font.bold ? 1 : 0) << what;
    } else {
      // MapFont's font, perhaps naming fewer faces, drawing with the same ones.
      QFont mapped = MapFont(c.font);
      EXPECT_EQ(FacesDrawing(text, drawn.font), FacesDrawing(text, mapped)) << what;
      mapped.setFamilies(drawn.font.families());
      EXPECT_EQ(drawn.font, mapped) << what;
    }
  }
  if (installed) {
    const QString text = QString::fromUtf8("得ς分");
    QStringList faces = FacesDrawing(text, FontFor(ui::design::kPanel, 1, text).font);
    faces.sort();
    EXPECT_EQ(faces, (QStringList{"AR PL UMing CN", kSongStrikes})) << "one glyph from the outline face";
  }
}

// A font narrowed to its first installed face for a text draws that text with
// the very faces the whole list does, and is narrowed only when that face has
// every character.
TEST(Fonts, a_font_names_one_face_only_for_a_text_that_face_has_whole) {
  QFont missingFirst = MapFont(ui::design::kVersion);
  missingFirst.setFamilies(QStringList{"Kelvaro No Such Face"} + missingFirst.families());
  struct Case {
    QFont font;
    const char* text;
    const char* alone;  // the one face named, or nullptr: the list kept
  } cases[] = {
      {MapFont(ui::design::kVersion), "Ver 1.33", "DejaVu Sans"},
      {MapFont(ui::design::kVersion), "Ver 中", nullptr},
      {MapFont(ui::design::kButton), "Begin", "DejaVu Sans Mono"},
      {MapFont(ui::design::kPanel), "得分30", "AR PL UMing CN"},
      {MapFont(ui::design::kPanel), "", "AR PL UMing CN"},
      {MapFont(ui::design::kPanel), "得한", nullptr},  // Hangul: from WenQuanYi Micro Hei
      {missingFirst, "Ver 1.33", "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const QFont narrowed = ForText(c.font, text);
    const QStringList expected = c.alone ? QStringList{c.alone} : c.font.families();
    EXPECT_EQ(narrowed.families().join(", ").toStdString(), expected.join(", ").toStdString()) << c.text;
    if (!text.isEmpty()) {
      EXPECT_EQ(FacesDrawing(text, narrowed).join(", ").toStdString(),
                FacesDrawing(text, c.font).join(", ").toStdString())
          << c.text;
    }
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
