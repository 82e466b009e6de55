#pragma once
// The kesu130 window as designed: every element with its place, start state and picture.
#include "ui/description.h"

namespace kelvaro::editions {

const ui::WindowDef& Kesu130Layout();

}  // namespace kelvaro::editions
