#pragma once

// The Windows registry as the store sees it: text in UTF-8 in and out, REG_SZ in UTF-16
// in the registry, the 64-bit view. This header stays free of <windows.h>, whose macros
// (HKEY_LOCAL_MACHINE, REG_SZ...) would collide with the store's own constants of the
// same names; only the backend's .cpp files see the system's headers (through
// win32_access.h): the key chosen for a store's key (win32_places), the lock
// (win32_lock), the journaled commit (win32_commit).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::store::detail {

class Win32Keys {
 public:
  // `privateBase` empty: the predefined roots themselves. Otherwise every root is a key
  // of that name under HKEY_CURRENT_USER\<privateBase> (HKEY_LOCAL_MACHINE, ...), so
  // that tests and tools work beside a player's ranking without touching it.
  explicit Win32Keys(std::wstring privateBase);
  ~Win32Keys();
  Win32Keys(const Win32Keys&) = delete;
  Win32Keys& operator=(const Win32Keys&) = delete;

  // `root` is one of the store's root constants, which carry the registry's own values.
  std::optional<std::string> ReadString(std::uint32_t root, std::string_view keyPath, std::string_view name);
  // REG_SZ and REG_EXPAND_SZ bytes are UTF-8 text, stored as UTF-16; other types as given.
  void Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type, std::string_view bytes);

  // A scope: its writes land all together when the outermost one ends, or none of them
  // (abandoned, or one failed), also when the program is killed at any moment; and no
  // other program's scope on the same store runs meanwhile, reads included. A read or
  // write outside any scope is a scope of its own.
  void BeginTransaction();
  // False when the outermost scope ended without its writes (abandoned, or one failed).
  bool EndTransaction(bool abandon);

  // The first problem met, for the store's one line in the log; empty while there is none.
  // Each call hands out a problem once.
  std::string TakeProblem();
  // Lines for the log that are not problems (where the values are kept instead, ...), each
  // kind once in a run, handed out once.
  std::vector<std::string> TakeNotes();

 private:
  struct State;
  std::optional<std::string> ReadInScope(std::uint32_t root, const std::wstring& path, const std::wstring& valueName);
  std::unique_ptr<State> state_;
};

// The registry's flushes to disk this process has made, one for each key a scope wrote
// (tests look at it).
int FlushesMade();

// UTF-8 ⇄ UTF-16 as text/utf8.h converts them: each ill-formed part of the
// UTF-8 becomes one U+FFFD, as does an unpaired surrogate.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace kelvaro::store::detail
