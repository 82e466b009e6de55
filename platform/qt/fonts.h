#pragma once
// The design's font faces mapped to faces installed here. Sizes become pixels
// at 96 DPI, so the layout matches the design whatever the X server's DPI.
#include <QFont>
#include <QStringList>

#include "ui/style.h"

namespace kelvaro::qt {

// The installed faces that stand in for a design face, best first.
QStringList FamiliesFor(const std::string& designFace);
QFont MapFont(const ui::Font& font);

}  // namespace kelvaro::qt
