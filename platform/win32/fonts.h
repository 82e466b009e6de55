#pragma once
// The design's font faces mapped to faces installed here, the way the Linux
// host maps them: the Song face 宋体 asked for with the Chinese character set
// (SimSun, then Microsoft YaHei, SimHei, then whatever the system gives for
// that character set), MS Sans Serif as a scalable sans-serif face and
// Fixedsys as a scalable fixed-pitch one. Every face is followed by the
// Chinese face for the characters it lacks (a Latin face drawing a Chinese
// name). Sizes become pixels at the window's DPI, so text keeps its place in
// the layout whatever the display's scaling.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ui/style.h"

namespace kelvaro::win32 {

// The installed faces that stand in for a design face, best first; the
// character set and family ask the font mapper when none of them is installed.
struct FaceChoice {
  std::vector<std::wstring> faces;
  BYTE charset;
  BYTE pitchAndFamily;
};
FaceChoice ChoiceFor(const std::string& designFace);

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The fonts to draw `font` with, best first: its own face, then the Chinese
  // face for the characters that one lacks, sized for `dpi`. Never empty.
  const std::vector<HFONT>& Chain(const ui::Font& font, int dpi = 96);
  // The installed face that a design face resolves to ("" when the font
  // mapper chose by character set).
  std::wstring FaceFor(const std::string& designFace);

 private:
  HFONT Create(const std::wstring& face, const FaceChoice& choice, const ui::Font& font, int dpi);
  struct Key {
    std::string face;
    double points;
    bool bold, italic;
    int dpi;
    auto operator<=>(const Key&) const = default;
  };
  std::map<Key, std::vector<HFONT>> chains_;
  std::map<std::string, std::wstring> faces_;
};

bool FaceInstalled(const std::wstring& face);

}  // namespace kelvaro::win32
