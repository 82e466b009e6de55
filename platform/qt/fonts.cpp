#include "platform/qt/fonts.h"

#include <QFontInfo>
#include <cmath>
#include <map>
#include <utility>

namespace kelvaro::qt {

// fontconfig maps "宋体" itself to a Latin face and then falls back to a
// sans-serif Chinese face, so the Song face must be asked for by name.
QStringList FamiliesFor(const std::string& designFace) {
  if (designFace == "MS Sans Serif") return {"DejaVu Sans", "WenQuanYi Micro Hei"};
  if (designFace == "Fixedsys") return {"DejaVu Sans Mono", "WenQuanYi Micro Hei Mono"};
  // "宋体", and the labels that have no face of their own (the window's default is 宋体).
  return {"AR PL UMing CN", "AR PL UMing TW", "WenQuanYi Micro Hei"};
}

QFont MapFont(const ui::Font& font) {
  QFont f;
  f.setFamilies(FamiliesFor(font.face));
  f.setPixelSize(int(std::lround(font.points * 96.0 / 72.0)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

// Qt hands a bitmap face asked for at a size it lacks at its nearest strike,
// and another face for a family not installed. Painting is on the GUI thread
// only; each answer is asked of Qt once.
bool HasStrike(const QString& family, int pixels) {
  static std::map<std::pair<QString, int>, bool> known;
  const auto [it, fresh] = known.try_emplace({family, pixels}, false);
  if (fresh) {
    QFont f(family);
    f.setPixelSize(pixels);
    const QFontInfo info(f);
    it->second = info.family() == family && info.pixelSize() == pixels;
  }
  return it->second;
}

DrawnFont FontFor(const ui::Font& font, qreal pixelRatio) {
  QFont f = MapFont(font);
  QStringList families = f.families();
  if (pixelRatio != 1 || families != FamiliesFor("宋体") || font.italic || !HasStrike(kSongStrikes, f.pixelSize()))
    return {f, false};
  families.prepend(kSongStrikes);
  f.setFamilies(families);
  f.setBold(false);
  if (font.bold) f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  return {f, font.bold};
}

}  // namespace kelvaro::qt
