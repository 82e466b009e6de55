#pragma once
// The ink-wash palette of edition 1.33: warm paper, blue-black ink, vermilion seal.
#include <QColor>

namespace artgen::kesu {

inline const QColor kPaper(244, 239, 226);
inline const QColor kInk(38, 42, 56);
inline const QColor kSeal(196, 52, 40);
inline const QColor kLampLight(255, 196, 110);

}  // namespace artgen::kesu
