// The Song captions drawn straight from the strike's file give the pixels Qt
// gives drawing the same text with the same face: placed alike in every
// layout the painter uses, and alike in a translucent pen (the shadows).
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/qt/fonts.h"
#include "platform/qt/strike.h"

namespace kelvaro::qt {
namespace {

// Stripes of several tones, so that a blend that rounds differently shows.
QImage Ground() {
  QImage image(160, 48, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(40 + 7 * x % 200, 220 - 5 * y, 90 + 3 * (x + y) % 150));
  return image;
}

// Equal, or at most one unit apart in a channel (a blend's rounding).
std::string FirstDifference(const QImage& a, const QImage& b) {
  int count = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) <= 1 && std::abs(qGreen(p) - qGreen(q)) <= 1 &&
          std::abs(qBlue(p) - qBlue(q)) <= 1)
        continue;
      if (count++ == 0)
        first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + QString::number(p, 16).toStdString() +
                " against " + QString::number(q, 16).toStdString();
    }
  return count ? std::to_string(count) + " pixels differ, the first " + first : std::string();
}

TEST(SongStrikes, drawn_from_the_file_as_qt_draws_the_face) {
  for (const int pixels : {12, 13}) {
    Strike* strike = StrikeOf(kSongStrikes, pixels);
    if (!strike) GTEST_SKIP() << "the Song face's strikes are not installed";
    QFont font;
    font.setFamilies({kSongStrikes});
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    EXPECT_EQ(strike->LineSpacing(), metrics.lineSpacing()) << pixels << " px";
    EXPECT_EQ(strike->Ascent(), metrics.ascent()) << pixels << " px";

    constexpr int kOneLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    constexpr int kCentred = Qt::AlignCenter | Qt::TextSingleLine;
    constexpr int kWrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    struct Case {
      const char* text;
      QRect box;
      int flags;
    } cases[] = {
        {"得分", {3, 2, 60, 16}, kOneLine},       {"第一高手 Ver 1.33 gjpqy", {1, 5, 150, 14}, kOneLine},
        {"总分：100", {10, 3, 57, 25}, kCentred}, {"排名", {11, 4, 58, 24}, kCentred},
        {"得分", {12, 3, 23, 11}, kCentred},  // wider and lower than its box: cut at it
        {"0", {7, 9, 13, 13}, kCentred},          {"0", {7, 9, 14, 16}, kCentred},
        {"最佳排名", {9, 1, 120, 40}, kWrapped},
    };
    for (const Case& c : cases) {
      for (const int spacing : {0, 1}) {
        for (const QColor colour : {QColor(Qt::black), QColor(0, 0x28, 0, 110)}) {
          const QString text = QString::fromUtf8(c.text);
          const std::string what = std::string(c.text) + " at " + std::to_string(pixels) + " px, spacing " +
                                   std::to_string(spacing) + ", alpha " + std::to_string(colour.alpha());
          font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
          // Qt draws a 1-bit glyph a clip cuts otherwise (blended): the
          // reference is its drawing uncut, cut at the box afterwards.
          const bool overflows =
              QFontMetrics(font).horizontalAdvance(text) > c.box.width() || metrics.height() > c.box.height();
          QImage byQt = Ground(), byStrike = Ground();
          {
            QPainter p(&byQt);
            p.setFont(font);
            p.setPen(colour);
            p.drawText(c.box, c.flags | Qt::TextDontClip, text);
          }
          ASSERT_NE(byQt, Ground()) << what << ": Qt drew nothing";
          if (overflows) {
            QImage cut = Ground();
            QPainter(&cut).drawImage(c.box.topLeft(), byQt.copy(c.box));
            byQt = cut;
          }
          QPoint pen;
          bool clipped = false;
          ASSERT_TRUE(strike->Place(c.box, c.flags, text, spacing, &pen, &clipped)) << what;
          EXPECT_EQ(clipped, overflows) << what;
          {
            QPainter p(&byStrike);
            if (clipped) p.setClipRect(c.box);
            strike->Draw(p, pen, text, spacing, colour);
          }
          EXPECT_EQ(FirstDifference(byStrike, byQt), "") << what;
        }
      }
    }
  }
}

// What Qt would break into lines is left to Qt, and a strike lacking a
// character says so rather than drawing a gap.
TEST(SongStrikes, lines_to_break_and_missing_glyphs_are_left_to_qt) {
  Strike* strike = StrikeOf(kSongStrikes, 12);
  if (!strike) GTEST_SKIP() << "the Song face's strikes are not installed";
  QPoint pen;
  bool clipped = false;
  EXPECT_FALSE(strike->Place({0, 0, 30, 40}, Qt::AlignLeft | Qt::TextWordWrap, QString::fromUtf8("第一高手得分"), 0,
                             &pen, &clipped));
  EXPECT_FALSE(strike->Place({0, 0, 300, 40}, Qt::AlignRight | Qt::TextSingleLine, QString::fromUtf8("得分"), 0, &pen,
                             &clipped));
  EXPECT_FALSE(strike->Place({0, 0, 300, 40}, Qt::AlignLeft | Qt::TextWordWrap, QString::fromUtf8("得分\n时间"), 0,
                             &pen, &clipped));
  const struct {
    const char* text;
    bool drawn;
  } cases[] = {
      {"得分时间 0：Ver 1.33", true},
      {"かなカナ", true},
      {"한", false},                        // no Hangul syllables in this strike
      {"得ς分", false},                     // ς: no glyph
      {"得😀", false},                       // beyond the strike's plane
      {"\xE1\x84\x80", false},              // a conjoining jamo: the strike has it, Qt would join it
      {"\xE3\x81\x8B\xE3\x82\x99", false},  // か and a combining mark the strike has, which Qt puts over it
  };
  for (const auto& c : cases) EXPECT_EQ(strike->Draws(QString::fromUtf8(c.text)), c.drawn) << c.text;
}

// Whatever file fontconfig names is read with care: a file that is not a
// PCF font, or is cut short, gives no strike rather than garbage or a crash.
TEST(SongStrikes, a_damaged_or_foreign_file_gives_no_strike) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Bitmap Song:pixelsize=12"));
  FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
  QString path;
  FcChar8* file = nullptr;
  if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
    path = QString::fromUtf8(reinterpret_cast<const char*>(file));
  FcFontSetDestroy(fonts);
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  if (path.isEmpty()) GTEST_SKIP() << "the Song face's strikes are not installed";
  QFile whole(path);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  ASSERT_NE(Strike::Open(path.toStdString()), nullptr);

  QTemporaryDir dir;
  const auto write = [&](const char* name, const QByteArray& data) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return f.fileName().toStdString();
  };
  QByteArray foreignTable = bytes;
  foreignTable[8] = char(0x7F);  // the first table's type: the properties are not found
  const struct {
    const char* name;
    QByteArray data;
  } cases[] = {
      {"empty.pcf", {}},
      {"header-only.pcf", bytes.left(8)},
      {"cut-in-the-tables.pcf", bytes.left(1000)},
      {"no-properties.pcf", foreignTable},
      {"not-a-font.pcf", QByteArray("\1fcpnot a font at all, only its first four bytes are")},
  };
  for (const auto& c : cases) EXPECT_EQ(Strike::Open(write(c.name, c.data)), nullptr) << c.name;
  EXPECT_EQ(Strike::Open(dir.filePath("missing.pcf").toStdString()), nullptr);
}

}  // namespace
}  // namespace kelvaro::qt
