/*
 * Reads glyphs on demand from a PCF bitmap font and paints one-line texts as horizontal runs of
 * solid pixels. Open checks the tables and keeps their offsets, formats and ranges; the descriptor
 * stays open, and Find loads a character's metrics and pixels on first use and remembers the
 * result, misses included. Ask Draws before Place and Draw, since these two pass over a character
 * without a glyph in silence. Width and Draw advance the pen by the same rule, so that the
 * measured and the painted text agree. Find changes the glyph map without a lock, so one thread at
 * a time may use a Strike.
 */
#include "platform/qt/strike.h"

#include <fcntl.h>
#include <unistd.h>

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelvaro::qt {

namespace {

// The PCF tables read here, and the bits of a table's format.
constexpr std::uint32_t kProperties = 1 << 0, kAccelerators = 1 << 1, kMetrics = 1 << 2, kBitmaps = 1 << 3,
                        kEncodings = 1 << 5, kBdfAccelerators = 1 << 8;
// Byte order and bit order are independent: a table may set one without the other, and LoadGlyph
// then has to reorder the pixel bytes.
constexpr std::uint32_t kBytesMsbFirst = 1 << 2, kBitsMsbFirst = 1 << 3, kCompressedMetrics = 0x100;
constexpr std::uint16_t kNoGlyph = 0xFFFF;
// Bounds the directory read in LoadTables to 64 entries of 16 bytes, whatever count the file
// claims.
constexpr std::size_t kMaxTables = 64;

// The low two bits hold the power of two to which a bitmap row is padded: 2 means rows of a
// multiple of 4 bytes.
int RowPad(std::uint32_t format) { return 1 << (format & 3); }
int ScanUnit(std::uint32_t format) { return 1 << ((format >> 4) & 3); }

// A field of `bytes` bytes in the table's own byte order.
std::int64_t Field(const std::uint8_t* at, int bytes, std::uint32_t format) {
  // The bytes 01 02 give 0x0102 when the most significant comes first, and 0x0201 otherwise.
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    const int shift = (format & kBytesMsbFirst) ? 8 * (bytes - 1 - i) : 8 * i;
    v |= std::uint32_t(at[i]) << shift;
  }
  // Two-byte fields are sign-extended, because bearings may be negative: 0xFFFE is -2. Callers
  // that need an unsigned value cast the result back to 16 bits.
  if (bytes == 2) return std::int16_t(v);
  return std::int32_t(v);
}

std::uint32_t LittleEndian32(const std::uint8_t* at) { return std::uint32_t(Field(at, 4, 0)); }

// Swaps the nibbles, then the pairs, then the single bits: 0x01 becomes 0x10, 0x40 and at last
// 0x80.
std::uint8_t ReversedBits(std::uint8_t b) {
  b = std::uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = std::uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return std::uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// A character whose glyph is drawn as it stands, left to right, by itself.
bool AsItStands(char32_t c) {
  // Right-to-left letters, Arabic digits and direction controls fall to the default, since their
  // order on the line is not simply the order in the string.
  switch (QChar::direction(c)) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
      break;
    default:
      return false;
  }
  // Marks attach to a neighbouring glyph, and the other categories here have no picture of their
  // own that could be drawn by itself.
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
      return false;
    default:
      break;
  }
  // A script not listed may join or reorder its letters, so it is refused even when the font has
  // the glyphs.
  switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
      return true;
    case QChar::Script_Hangul:
      return c >= 0xAC00 && c <= 0xD7A3;  // whole syllables, not jamo to be joined
    default:
      return false;
  }
}

}  // namespace

Strike::~Strike() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Strike> Strike::Open(const std::string& path) {
  // The constructor is private, out of reach of std::make_unique.
  std::unique_ptr<Strike> strike(new Strike);
  strike->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Returning null destroys the half-built Strike, and its destructor closes the descriptor if the
  // file had been opened.
  if (strike->fd_ < 0 || !strike->LoadTables()) return nullptr;
  return strike;
}

// Fills the whole buffer or fails; after a failure the buffer may be partly written. pread takes
// its own offset, so calls do not depend on a shared file position.
bool Strike::Read(std::int64_t offset, void* into, std::size_t bytes) const {
  auto* out = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = ::pread(fd_, out, bytes, offset);
    // Zero is the end of the file: a table that points beyond it fails here instead of looping
    // forever.
    if (got <= 0) return false;
    out += got;
    offset += got;
    bytes -= std::size_t(got);
  }
  return true;
}

bool Strike::LoadTables() {
  std::uint8_t head[8];
  // The escape is octal and ends at the 1, so the f after it is a letter of the signature.
  if (!Read(0, head, sizeof head) || std::memcmp(head, "\1fcp", 4) != 0) return false;
  const std::uint32_t count = LittleEndian32(head + 4);
  if (count == 0 || count > kMaxTables) return false;
  std::vector<std::uint8_t> toc(count * 16);
  if (!Read(8, toc.data(), toc.size())) return false;
  std::map<std::uint32_t, std::int64_t> at;  // table type → offset
  // A directory entry has the table's type in its first four bytes and its offset from the start
  // of the file in its last four. Of two entries with the same type the later one counts.
  for (std::uint32_t i = 0; i < count; ++i) at[LittleEndian32(&toc[i * 16])] = LittleEndian32(&toc[i * 16 + 12]);
  // A table opens with its format, always least significant byte first.
  const auto format = [&](std::int64_t offset, std::uint32_t* out) {
    std::uint8_t b[4];
    if (!Read(offset, b, 4)) return false;
    *out = LittleEndian32(b);
    return true;
  };

  // Only a Unicode font maps characters to glyphs the way they are looked up here.
  if (!at.count(kProperties)) return false;
  {
    std::uint32_t f = 0;
    std::uint8_t b[4];
    if (!format(at[kProperties], &f) || !Read(at[kProperties] + 4, b, 4)) return false;
    const std::int64_t n = Field(b, 4, f);
    if (n <= 0 || n > 4096) return false;
    // Nine bytes a property: the name's offset among the strings, a byte that tells whether the
    // value is a string, and the value.
    std::vector<std::uint8_t> props(std::size_t(n) * 9);
    // Pads the records to a multiple of 4. As 9n and n leave the same remainder, n is enough: 10
    // properties take 90 bytes and 2 of padding.
    const std::int64_t pad = (n & 3) ? 4 - (n & 3) : 0;
    const std::int64_t stringsAt = at[kProperties] + 8 + n * 9 + pad;
    if (!Read(at[kProperties] + 8, props.data(), props.size()) || !Read(stringsAt, b, 4)) return false;
    const std::int64_t size = Field(b, 4, f);
    if (size <= 0 || size > (1 << 20)) return false;
    std::string strings(std::size_t(size), '\0');
    if (!Read(stringsAt + 4, strings.data(), strings.size())) return false;
    // An offset outside the strings yields an empty text, and the terminator std::string keeps
    // after its data ends a last string that lacks one.
    const auto text = [&](std::int64_t offset) {
      return offset >= 0 && offset < size ? std::string(strings.c_str() + offset) : std::string();
    };
    // Whatever the encoding says ("1", or "-1" in some of the Song strikes):
    // ISO 10646 is Unicode, as FreeType takes it too.
    bool unicode = false;
    for (std::int64_t i = 0; i < n; ++i) {
      const std::uint8_t* p = &props[std::size_t(i) * 9];
      // For a string property the value is itself an offset among the strings, hence the second
      // lookup.
      if (p[4] && text(Field(p, 4, f)) == "CHARSET_REGISTRY")
        unicode =
            QString::fromStdString(text(Field(p + 5, 4, f))).compare(QLatin1String("ISO10646"), Qt::CaseInsensitive) ==
            0;
    }
    if (!unicode) return false;
  }

  // Both accelerator tables have the same layout up to the two fields read here; the BDF one is
  // preferred when the file has both.
  const std::uint32_t accelType = at.count(kBdfAccelerators) ? kBdfAccelerators : kAccelerators;
  if (!at.count(accelType) || !at.count(kMetrics) || !at.count(kBitmaps) || !at.count(kEncodings)) return false;
  {
    std::uint32_t f = 0;
    std::uint8_t b[8];
    // After the format: eight one-byte flags, then the ascent and the descent.
    if (!format(at[accelType], &f) || !Read(at[accelType] + 12, b, 8)) return false;
    ascent_ = int(Field(b, 4, f));
    descent_ = int(Field(b + 4, 4, f));
  }
  {
    std::uint8_t b[4];
    if (!format(at[kMetrics], &metricsFormat_)) return false;
    const bool compressed = metricsFormat_ & kCompressedMetrics;
    if (!Read(at[kMetrics] + 4, b, compressed ? 2 : 4)) return false;
    // A compressed table counts its glyphs in an unsigned 16-bit field.
    glyphCount_ = compressed ? int(std::uint16_t(Field(b, 2, metricsFormat_))) : int(Field(b, 4, metricsFormat_));
    // The records follow the count, so they begin 6 bytes into a compressed table and 8 into the
    // other.
    metrics_ = at[kMetrics] + 4 + (compressed ? 2 : 4);
  }
  {
    std::uint8_t b[4];
    if (!format(at[kBitmaps], &bitmapsFormat_) || !Read(at[kBitmaps] + 4, b, 4)) return false;
    // One glyph index serves both tables, and LoadGlyph uses this count to find where the pixels
    // begin, so the two counts must agree.
    if (Field(b, 4, bitmapsFormat_) != glyphCount_) return false;
    bitmaps_ = at[kBitmaps] + 8;  // the glyphs' offsets; their pixels follow these and four sizes
  }
  {
    std::uint8_t b[10];
    if (!format(at[kEncodings], &encodingsFormat_) || !Read(at[kEncodings] + 4, b, 10)) return false;
    firstCol_ = int(Field(b, 2, encodingsFormat_));
    lastCol_ = int(Field(b + 2, 2, encodingsFormat_));
    firstRow_ = int(Field(b + 4, 2, encodingsFormat_));
    lastRow_ = int(Field(b + 6, 2, encodingsFormat_));
    // Skips the format and five 16-bit fields, the last of which, the default character, is not
    // used.
    encodings_ = at[kEncodings] + 14;
  }
  // Rows and columns are the two bytes of a character code, hence the limit of 0xFF.
  return glyphCount_ > 0 && ascent_ >= 0 && descent_ >= 0 && firstCol_ <= lastCol_ && firstRow_ <= lastRow_ &&
         lastCol_ <= 0xFF && lastRow_ <= 0xFF;
}

// Null means no glyph or a failed read. A blank, such as a space, is a Glyph with an advance and
// no rows, so the pen still moves.
std::unique_ptr<Strike::Glyph> Strike::LoadGlyph(char32_t c) const {
  const int row = int(c >> 8), col = int(c & 0xFF);
  if (c > 0xFFFF || row < firstRow_ || row > lastRow_ || col < firstCol_ || col > lastCol_) return nullptr;
  std::uint8_t b[12];
  // The table runs row by row. With rows from 0 and columns 0 to 255, U+4E2D is row 78, column 45:
  // slot 78 × 256 + 45 = 20013.
  const std::int64_t slot = std::int64_t(row - firstRow_) * (lastCol_ - firstCol_ + 1) + (col - firstCol_);
  if (!Read(encodings_ + 2 * slot, b, 2)) return nullptr;
  // The cast undoes Field's sign extension; index 40000 would otherwise come out as -25536.
  const std::uint16_t index = std::uint16_t(Field(b, 2, encodingsFormat_));
  if (index == kNoGlyph || index >= glyphCount_) return nullptr;

  int lsb, rsb, advance, ascent, descent;
  if (metricsFormat_ & kCompressedMetrics) {
    if (!Read(metrics_ + 5 * std::int64_t(index), b, 5)) return nullptr;
    // Compressed metrics are single bytes offset by 0x80: 0x86 stands for 6 and 0x7F for -1.
    lsb = b[0] - 0x80, rsb = b[1] - 0x80, advance = b[2] - 0x80, ascent = b[3] - 0x80, descent = b[4] - 0x80;
  } else {
    if (!Read(metrics_ + 12 * std::int64_t(index), b, 12)) return nullptr;
    lsb = int(Field(b, 2, metricsFormat_)), rsb = int(Field(b + 2, 2, metricsFormat_));
    advance = int(Field(b + 4, 2, metricsFormat_));
    ascent = int(Field(b + 6, 2, metricsFormat_)), descent = int(Field(b + 8, 2, metricsFormat_));
  }
  auto glyph = std::make_unique<Glyph>();
  glyph->left = lsb;
  glyph->ascent = ascent;
  glyph->advance = advance;
  const int width = rsb - lsb, rows = ascent + descent;
  if (width <= 0 || rows <= 0) return glyph;  // a blank
  // Keeps the allocation below small; a larger glyph counts as missing.
  if (width > 256 || rows > 256) return nullptr;
  const int pad = RowPad(bitmapsFormat_);
  glyph->width = width;
  // Whole bytes first, then the padding: 13 columns need 2 bytes, and with a pad of 4 the stride
  // is 4.
  glyph->stride = ((width + 7) / 8 + pad - 1) / pad * pad;
  glyph->rows.resize(std::size_t(glyph->stride) * rows);
  if (!Read(bitmaps_ + 4 * std::int64_t(index), b, 4)) return nullptr;
  // The glyph's own offset counts from the start of the pixel data, which for 100 glyphs lies 400
  // + 16 bytes after bitmaps_.
  const std::int64_t pixelsAt = bitmaps_ + 4 * std::int64_t(glyphCount_) + 16 + Field(b, 4, bitmapsFormat_);
  if (!Read(pixelsAt, glyph->rows.data(), glyph->rows.size())) return nullptr;
  // The bits as the file's scan units hold them, put in reading order.
  if (!(bitmapsFormat_ & kBitsMsbFirst))
    for (std::uint8_t& byte : glyph->rows) byte = ReversedBits(byte);
  const int unit = ScanUnit(bitmapsFormat_);
  // When the two orders differ, the leftmost pixels sit in the last byte of each scan unit, so the
  // unit's bytes are turned round. With equal orders the bit reversal above is enough.
  if (bool(bitmapsFormat_ & kBytesMsbFirst) != bool(bitmapsFormat_ & kBitsMsbFirst) && unit > 1 &&
      glyph->stride % unit == 0)
    for (std::size_t i = 0; i < glyph->rows.size(); i += std::size_t(unit))
      std::reverse(glyph->rows.begin() + std::ptrdiff_t(i), glyph->rows.begin() + std::ptrdiff_t(i) + unit);
  return glyph;
}

// A new key starts as null and stays so if loading fails, so a missing character costs file reads
// only once. The returned pointer holds for the life of the Strike, since entries are not removed.
const Strike::Glyph* Strike::Find(char32_t c) {
  auto [it, fresh] = glyphs_.try_emplace(c);
  if (fresh) it->second = LoadGlyph(c);
  return it->second.get();
}

bool Strike::Draws(const QString& text) {
  // UTF-32 joins surrogate pairs into one character. AsItStands goes first, so a refused character
  // causes no file read; an empty text passes.
  for (const char32_t c : text.toStdU32String())
    if (!AsItStands(c) || !Find(c)) return false;
  return true;
}

// The spacing follows the last glyph too: three glyphs of advance 6 with spacing 1 measure 21.
int Strike::Width(const QString& text, int spacing) {
  int width = 0;
  for (const char32_t c : text.toStdU32String())
    if (const Glyph* g = Find(c)) width += g->advance + spacing;
  return width;
}

// On false, pen and clipped are left unset.
bool Strike::Place(const QRect& box, int flags, const QString& text, int spacing, QPoint* pen, bool* clipped) {
  if (flags & (Qt::AlignRight | Qt::AlignBottom | Qt::AlignJustify)) return false;  // not placed here
  const int width = Width(text, spacing);
  if (text.contains(QLatin1Char('\n')) || ((flags & Qt::TextWordWrap) && width > box.width())) return false;
  // Centred, a half pixel left over goes to the right and to the top.
  const int x = (flags & Qt::AlignHCenter) ? box.left() + int(std::floor((box.width() - width) / 2.0)) : box.left();
  // A box 20 high and a line of 15 leave 3 rows above and 2 below. floor matters when the line is
  // taller than the box: 10 and 14 give -1.5, hence -2, where integer division would give -1.
  const int top =
      (flags & Qt::AlignVCenter) ? box.top() + int(std::floor((box.height() - LineSpacing() + 1) / 2.0)) : box.top();
  *pen = QPoint(x, top + ascent_);
  *clipped = width > box.width() || LineSpacing() > box.height();
  return true;
}

void Strike::Draw(QPainter& p, QPoint pen, const QString& text, int spacing, const QColor& colour) {
  const QRgb premultiplied = qPremultiply(colour.rgba());
  // Built from three channels the colour is opaque, so fillRect does not blend it a second time.
  const QColor ink(qRed(premultiplied), qGreen(premultiplied), qBlue(premultiplied));
  int x = pen.x();
  const int baseline = pen.y();
  for (const char32_t c : text.toStdU32String()) {
    const Glyph* g = Find(c);
    if (!g) continue;
    for (int y = 0; y < g->Rows(); ++y) {
      // Each run of set pixels becomes one fill: the row 0110111 takes two, 2 columns from 1 and 3
      // columns from 4.
      for (int from = 0; from < g->width;) {
        if (!g->Ink(from, y)) {
          ++from;
          continue;
        }
        int to = from;
        while (to < g->width && g->Ink(to, y)) ++to;
        // Row 0 lies ascent rows above the baseline: with baseline 50 and ascent 10 it is painted
        // at 40. A negative left starts before the pen.
        p.fillRect(x + g->left + from, baseline - g->ascent + y, to - from, 1, ink);
        from = to;
      }
    }
    x += g->advance + spacing;
  }
}

}  // namespace kelvaro::qt
