#pragma once
// Names come back from a store that any program (or a hand with sqlite3) can
// write. Whatever bytes are there, the game shows text, never garbage that a
// painter or an input method might choke on.
#include <string>
#include <string_view>

namespace kelvaro::game {

// `bytes` as valid UTF-8: every ill-formed sequence (stray continuation bytes,
// truncated, overlong or surrogate sequences, code points past U+10FFFF)
// becomes U+FFFD, one per maximal ill-formed part, the way decoders of the web
// and of Qt count them. Valid text comes back unchanged.
std::string ValidUtf8(std::string_view bytes);

}  // namespace kelvaro::game
