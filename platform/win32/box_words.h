#pragma once
// The words on the name box's buttons.
#include <string>

namespace kelvaro::win32 {

// What the system's own boxes say on OK (IDOK) or Cancel (IDCANCEL) in the user's
// language: user32's own words where it lends them to programs that build their own
// boxes, else the words for the user's interface language.
std::wstring BoxButtonWord(int id);

// The words for an interface language (a LANGID), English where none are known.
std::wstring BoxButtonWord(int id, unsigned short language);

}  // namespace kelvaro::win32
