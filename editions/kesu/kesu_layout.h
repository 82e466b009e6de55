#pragma once
// The kesu window as designed: every element with its place, start state and picture.
#include "ui/description.h"

namespace kelvaro::editions {

const ui::WindowDef& KesuLayout();

}  // namespace kelvaro::editions
