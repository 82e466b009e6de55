#include "platform/qt/fonts.h"

#include "platform/qt/strike.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <memory>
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

namespace {

struct CharSetFree {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetFree>;
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

// The installed fonts of `family` (only its strikes of `pixels`, when not 0),
// each with its `property`, read from fontconfig's caches without opening a file.
FontSet Listed(const QString& family, int pixels, const char* property) {
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  if (pixels != 0) FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
  FcObjectSet* wanted = FcObjectSetBuild(property, nullptr);
  FontSet fonts(FcFontList(nullptr, pattern, wanted));
  FcObjectSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return fonts;
}

// The characters every style of `family` has (only its strike of `pixels`,
// when not 0); null when none is installed. Painting is on the GUI thread
// only; each family is asked of fontconfig once.
const FcCharSet* CharactersOf(const QString& family, int pixels) {
  static std::map<std::pair<QString, int>, CharSet> known;
  const auto [it, fresh] = known.try_emplace({family, pixels});
  if (!fresh) return it->second.get();
  const FontSet fonts = Listed(family, pixels, FC_CHARSET);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
    it->second.reset(it->second ? FcCharSetIntersect(it->second.get(), has) : FcCharSetCopy(has));
  }
  return it->second.get();
}

}  // namespace

QFont ForText(QFont font, const QString& text) {
  const QStringList families = font.families();
  for (const QString& family : families) {
    const int pixels = family == QLatin1String(kSongStrikes) ? font.pixelSize() : 0;
    const FcCharSet* has = CharactersOf(family, pixels);
    if (!has) continue;  // not installed: Qt skips it too
    for (const char32_t c : text.toStdU32String())
      if (!FcCharSetHasChar(has, c)) return font;
    font.setFamilies({family});
    return font;
  }
  return font;
}

bool HasStrike(const QString& family, int pixels) { return CharactersOf(family, pixels) != nullptr; }

Strike* StrikeOf(const QString& family, int pixels) {
  static std::map<std::pair<QString, int>, std::unique_ptr<Strike>> known;
  const auto [it, fresh] = known.try_emplace({family, pixels});
  if (!fresh) return it->second.get();
  const FontSet fonts = Listed(family, pixels, FC_FILE);
  for (int i = 0; fonts && i < fonts->nfont && !it->second; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      it->second = Strike::Open(reinterpret_cast<const char*>(file));
  }
  return it->second.get();
}

DrawnFont FontFor(const ui::Font& font, qreal pixelRatio, const QString& text) {
  QFont f = MapFont(font);
  QStringList families = f.families();
  if (pixelRatio != 1 || families != FamiliesFor("宋体") || font.italic || !HasStrike(kSongStrikes, f.pixelSize()))
    return {ForText(f, text), false};
  families.prepend(kSongStrikes);
  f.setFamilies(families);
  f.setBold(false);
  if (font.bold) f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  Strike* strike = StrikeOf(kSongStrikes, f.pixelSize());
  return {ForText(f, text), font.bold, strike && strike->Draws(text) ? strike : nullptr};
}

}  // namespace kelvaro::qt
