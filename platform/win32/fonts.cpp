/*
 * Turns a design font into GDI fonts by way of two caches. Chain looks up the finished handles by
 * face, size, style and DPI; on a miss it has FaceFor pick the first installed candidate of
 * ChoiceFor's list, which is remembered per design face, and Create make the font. The handles
 * belong to Fonts and live until it is destroyed, so callers must not delete them.
 */
#include "platform/win32/fonts.h"

#include <cmath>

namespace kelvaro::win32 {

FaceChoice ChoiceFor(const std::string& designFace) {
  if (designFace == "MS Sans Serif")
    return {{L"Microsoft Sans Serif", L"Tahoma", L"Arial"}, ANSI_CHARSET, FF_SWISS | VARIABLE_PITCH};
  if (designFace == "Fixedsys")
    return {{L"Consolas", L"Lucida Console", L"Courier New"}, ANSI_CHARSET, FF_MODERN | FIXED_PITCH};
  // "宋体", and the labels that have no face of their own (the window's default is 宋体).
  return {{L"宋体", L"SimSun", L"Microsoft YaHei", L"微软雅黑", L"SimHei", L"黑体"},
          GB2312_CHARSET,
          FF_DONTCARE | DEFAULT_PITCH};
}

bool FaceInstalled(const std::wstring& face) {
  LOGFONTW query{};
  // DEFAULT_CHARSET matches the name in any character set.
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        // One match is enough; returning 0 ends the enumeration.
        return 0;
      },
      LPARAM(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

Fonts::~Fonts() {
  for (auto& [key, chain] : chains_)
    for (HFONT f : chain) DeleteObject(f);
}

std::wstring Fonts::FaceFor(const std::string& designFace) {
  // All other names share one cache entry, just as they share one list in ChoiceFor.
  const std::string key = designFace == "MS Sans Serif" || designFace == "Fixedsys" ? designFace : "宋体";
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  std::wstring chosen;
  for (const std::wstring& face : ChoiceFor(key).faces) {
    if (FaceInstalled(face)) {
      chosen = face;
      break;
    }
  }
  return faces_.emplace(key, chosen).first->second;
}

HFONT Fonts::Create(const std::wstring& face, const FaceChoice& choice, const ui::Font& font, int dpi) {
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading: 9 points at 96 DPI
  // is -12, at 144 DPI -18.
  lf.lfHeight = -int(std::lround(font.points * dpi / 72.0));
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfCharSet = choice.charset;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  lf.lfPitchAndFamily = choice.pitchAndFamily;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

const std::vector<HFONT>& Fonts::Chain(const ui::Font& font, int dpi) {
  const Key key{font.face, font.points, font.bold, font.italic, dpi};
  auto it = chains_.find(key);
  if (it != chains_.end()) return it->second;
  std::vector<HFONT> chain;
  const bool latin = font.face == "MS Sans Serif" || font.face == "Fixedsys";
  chain.push_back(Create(FaceFor(font.face), ChoiceFor(latin ? font.face : "宋体"), font, dpi));
  if (latin) chain.push_back(Create(FaceFor("宋体"), ChoiceFor("宋体"), font, dpi));
  // Map entries do not move, so references returned earlier stay valid as chains are added.
  return chains_.emplace(key, std::move(chain)).first->second;
}

}  // namespace kelvaro::win32
