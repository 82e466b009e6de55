#pragma once

// The registry's calls as the registry backend's parts make them, and what they found for
// the log. Only the backend's own .cpp files include this header: it brings <windows.h>.

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/win32_journal.h"

namespace kelvaro::store::detail {

// Every key is opened in the 64-bit view, whatever the program was built as, so the
// installer, `reg` and both programs see the same values.
inline constexpr REGSAM kView = KEY_WOW64_64KEY;

// What the backend met, for the store's lines in the log.
struct Findings {
  std::string problem;  // the first one only
  bool problemTaken = false;
  std::vector<std::string> notes;
  std::set<std::string> notesSaid;

  void Problem(std::string text) {
    if (problem.empty()) problem = std::move(text);
  }
  // One line for the log, once per kind in a run.
  void Note(const std::string& kind, std::string text) {
    if (notesSaid.insert(kind).second) notes.push_back(std::move(text));
  }
};

// The system's words for an error, with its number.
std::string Describe(LONG code);

// Key paths and value names match without regard to case, as the registry's do.
std::wstring Folded(std::wstring text);

struct Key {
  HKEY handle = nullptr;
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (handle != nullptr) RegCloseKey(handle);
  }
};

bool KeyExists(HKEY base, const std::wstring& path);

struct RawValue {
  DWORD type = REG_NONE;
  std::string data;
};

// A value's type and bytes; nothing when it is absent. Only the type is fetched for a
// value that is not text when `textOnly`: a huge value of another type costs nothing.
std::optional<RawValue> QueryValue(HKEY key, const wchar_t* name, bool textOnly, LONG& rc);

LONG SetValue(HKEY key, const std::wstring& name, DWORD type, std::string_view data);
inline LONG SetValue(HKEY key, const JournalEntry& e) { return SetValue(key, e.name, e.type, e.data); }

}  // namespace kelvaro::store::detail
