#pragma once

// The programs' settings store: string values under registry-style keys, kept in one
// SQLite file that both programs share. It never takes the game down: when the file
// cannot be used, reads give nothing, writes are dropped, and standard error says so once.
//
// The Windows build keeps the values in the Windows registry itself (registry_win32.cpp),
// behind this same class: DefaultPath() is then empty and means the machine's own keys
// (HKEY_LOCAL_MACHINE, or HKEY_CURRENT_USER where that cannot be written); any other path
// names a private set of keys under HKEY_CURRENT_USER\Software\Kelvaro\Stores, for tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/roots.h"

namespace kelvaro::store {

constexpr std::uint32_t HKEY_CLASSES_ROOT = detail::kClassesRoot;
constexpr std::uint32_t HKEY_CURRENT_USER = detail::kCurrentUser;
constexpr std::uint32_t HKEY_LOCAL_MACHINE = detail::kLocalMachine;
constexpr std::uint32_t HKEY_USERS = detail::kUsers;

enum RegType : int { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

class Registry {
 public:
  // Never throws; problems with the file are reported once on standard error.
  explicit Registry(std::filesystem::path file);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // ${XDG_DATA_HOME:-$HOME/.local/share}/kelvaro/registry.sqlite3; XDG_DATA_HOME counts
  // only when it is an absolute path.
  static std::filesystem::path DefaultPath();
  const std::filesystem::path& path() const { return path_; }

  // Where the store's lines for the log go ("settings store ...", without the program's
  // "kelvaro: "), standard error until set: a Windows program without a console has a
  // log of its own.
  void ReportTo(std::function<void(const std::string& line)> sink) { report_ = std::move(sink); }

  // The text of a REG_SZ value up to its first NUL byte, as stored (not checked for
  // UTF-8). Nothing for a missing key or value, another type, an unknown root or an
  // unusable store. Key paths and value names match without regard to ASCII case.
  std::optional<std::string> ReadRegString(std::uint32_t root, std::string_view keyPath, std::string_view name);
  // Stores `text` (UTF-8, no terminator) as REG_SZ, replacing a value of the same name
  // in any letter case; that value keeps the spelling of its name.
  void WriteRegString(std::uint32_t root, std::string_view keyPath, std::string_view name, std::string_view text);
  // Stores any type and bytes, for tests and tools.
  void WriteRaw(std::uint32_t root, std::string_view keyPath, std::string_view name, int type, std::string_view bytes);

  // Every write while a Transaction lives lands when the outermost one ends, all of them
  // or none: a crash at any moment leaves all or none, and ending by an exception drops
  // them. Reads inside see the scope's own writes and never half of another program's
  // scope: the store is locked for the other program meanwhile, so keep the scope to the
  // reads and writes (never a dialog). On Linux one SQLite transaction; on Windows a
  // record of the writes in one value, written first and applied again by whoever opens
  // the key after a crash, and a mutex shared by every session of the machine.
  class Transaction {
   public:
    explicit Transaction(Registry& registry);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Ends the scope before the end of its life. False when the store undid it (its
    // commit failed, or a write had nowhere to go): the store holds what it held when
    // the scope began. True for an inner scope, whose writes land with the outermost.
    bool End();

   private:
    Registry& registry_;
    int uncaughtAtStart_;
    bool ended_ = false;
  };

 private:
  struct State;

  void Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type, std::string_view bytes);
  void BeginTransaction();
  bool EndTransaction(bool abandon);
  void ReportOnce(std::string_view what, std::string_view why);
  void Report(const std::string& line);

  std::filesystem::path path_;
  std::function<void(const std::string&)> report_;
  std::unique_ptr<State> state_;
};

}  // namespace kelvaro::store
