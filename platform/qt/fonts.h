#pragma once
// The design's font faces mapped to faces installed here. Sizes become pixels
// at 96 DPI, so the layout matches the design whatever the X server's DPI.
#include <QFont>
#include <QStringList>
#include <QtGlobal>

#include "ui/style.h"

namespace kelvaro::qt {

// The installed faces that stand in for a design face, best first.
QStringList FamiliesFor(const std::string& designFace);
// The design font in its outline face, as it is drawn at any pixel ratio.
QFont MapFont(const ui::Font& font);

// `font` naming only its first installed face when that face has every
// character of `text`. Qt asks fontconfig to sort every installed face for the
// fallbacks of a font naming several faces, once for each new face, style and
// script: most of a first frame's font work. A font naming one face asks only
// when a glyph is missing, and the glyphs drawn are the same.
QFont ForText(QFont font, const QString& text);

// The Song face's 1-bit strikes: at pixel ratio 1 the design's Song captions
// are 12-pixel 1-bit glyphs, whose bold is the strike drawn twice a pixel
// apart, each glyph a pixel wider. Qt does not embolden a bitmap face, so
// such a bold comes as a regular font, overstruck.
inline constexpr char kSongStrikes[] = "WenQuanYi Bitmap Song";
// Whether `family` has a strike of exactly `pixels` (false when not installed).
// Answered by fontconfig, without loading the face.
bool HasStrike(const QString& family, int pixels);

class Strike;
// The strike itself, read from its file (null when not installed or unreadable).
Strike* StrikeOf(const QString& family, int pixels);

struct DrawnFont {
  QFont font;
  bool overstruck = false;  // drawn twice, the second copy a pixel to the right
  // The strike, when it draws every character of the text (Strike::Draws):
  // the painter takes the glyphs from it, and Qt never loads the face.
  Strike* strike = nullptr;
};
// The font a text is drawn with on a device of `pixelRatio` device pixels per
// pixel: the Song face's strike where one fits (glyphs it lacks come from the
// outline face, one by one), else MapFont's; ForText's for `text`. An empty
// text gives the font of the face a line's metrics come from.
DrawnFont FontFor(const ui::Font& font, qreal pixelRatio, const QString& text);

}  // namespace kelvaro::qt
