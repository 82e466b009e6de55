#pragma once
// A 1-bit strike read straight from its PCF file, glyph by glyph. FreeType
// reads the metrics of every glyph when it opens such a file: for the Song
// face's 30,000 glyphs that is 1.6 MB and a millisecond and a half on the way
// to the first frame, for the dozen glyphs a page of captions shows. Here a
// glyph costs a few reads of the file the first time it is drawn.
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QColor;

namespace kelvaro::qt {

class Strike {
 public:
  // Null when the file cannot be read, is no PCF font, or is not in Unicode.
  static std::unique_ptr<Strike> Open(const std::string& path);
  ~Strike();
  Strike(const Strike&) = delete;
  Strike& operator=(const Strike&) = delete;

  int Ascent() const { return ascent_; }
  int LineSpacing() const { return ascent_ + descent_; }

  // Whether every character of `text` has a glyph and is drawn as it stands,
  // left to right, with no shaping (no marks, no right-to-left scripts, no
  // conjoining jamo): what Qt would do with it, glyph for glyph.
  bool Draws(const QString& text);
  // Where QPainter::drawText(box, flags, text) puts the pen and the baseline
  // of a text of one line, and whether it cuts the text at the box (it does
  // when the text overflows it); false for a text it would break into lines,
  // and for the alignments the painter never asks for (right, bottom, justified).
  bool Place(const QRect& box, int flags, const QString& text, int spacing, QPoint* pen, bool* clipped);
  // Draws `text` with its pen at `pen` (x, baseline): each glyph's pixels in
  // `colour`. A translucent colour is not blended: its pixels take the colour
  // times its opacity, a darker solid tone, as Qt draws a 1-bit glyph that no
  // clip cuts, and the shadows at pixel ratio 1 were made and judged so. (Qt
  // blends a glyph a clip cuts, so that a caption's shadow changed tone with
  // the part of the window repainted.)
  void Draw(QPainter& p, QPoint pen, const QString& text, int spacing, const QColor& colour);

 private:
  struct Glyph {
    int left = 0;                    // from the pen to the first column
    int width = 0;                   // columns
    int ascent = 0;                  // rows above the baseline
    int advance = 0;                 // to the next pen position
    std::vector<std::uint8_t> rows;  // rows × stride bytes, the leftmost pixel in the high bit
    int stride = 0;
    bool Ink(int x, int y) const { return rows[std::size_t(y) * stride + x / 8] & (0x80 >> (x % 8)); }
    int Rows() const { return stride ? int(rows.size()) / stride : 0; }
  };

  Strike() = default;
  // Null for a character the strike has no glyph for.
  const Glyph* Find(char32_t c);
  // The width of `text` drawn with `spacing` extra pixels after each glyph.
  int Width(const QString& text, int spacing);
  bool Read(std::int64_t offset, void* into, std::size_t bytes) const;
  bool LoadTables();
  std::unique_ptr<Glyph> LoadGlyph(char32_t c) const;

  int fd_ = -1;
  int ascent_ = 0, descent_ = 0;
  // Where each table's data starts, and how it is written.
  std::int64_t metrics_ = 0, bitmaps_ = 0, encodings_ = 0;
  std::uint32_t metricsFormat_ = 0, bitmapsFormat_ = 0, encodingsFormat_ = 0;
  int glyphCount_ = 0;
  int firstCol_ = 0, lastCol_ = 0, firstRow_ = 0, lastRow_ = 0;
  std::map<char32_t, std::unique_ptr<Glyph>> glyphs_;  // null: none in the file
};

}  // namespace kelvaro::qt
