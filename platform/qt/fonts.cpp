#include "platform/qt/fonts.h"

#include <cmath>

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

}  // namespace kelvaro::qt
