#pragma once
// The design's fonts and the fixed colours that stand in for the desktop
// scheme's system colours, shared by both window tables.
#include "ui/style.h"

namespace kelvaro::ui::design {

inline const Font kLetter{"宋体", 15.75, true, false};
inline const Font kPanel{"宋体", 9, true, false};
inline const Font kVersion{"MS Sans Serif", 8.25, true, true};
inline const Font kRankScore{"MS Sans Serif", 9.75, true, true};
inline const Font kButton{"Fixedsys", 12, true, false};
inline const Font kDefault{"宋体", 9, false, false};

constexpr Rgb kWindowText = 0x000000;   // rule panelRule
constexpr Rgb kCaptionText = 0xFFFFFF;  // rule panelRuleShade
constexpr Rgb kHighlight = 0x0A246A;    // panel headings
constexpr Rgb kButtonText = 0x000000;

}  // namespace kelvaro::ui::design
