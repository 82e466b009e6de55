// The store of the Windows build: the values live in the Windows registry itself.
#include <cstdio>
#include <string>
#include <utility>

#include "store/registry.h"
#include "store/win32_keys.h"

namespace kelvaro::store {

namespace fs = std::filesystem;

namespace {

// A path names a private set of keys under HKEY_CURRENT_USER, one key per path: the
// separators become '/', which a key's name may hold.
std::wstring PrivateBase(const fs::path& where) {
  if (where.empty()) return {};
  std::wstring name = where.wstring();
  for (wchar_t& c : name) {
    if (c == L'\\') c = L'/';
  }
  return L"Software\\Kelvaro\\Stores\\" + name;
}

// Passes what the backend met on to standard error: one line for the first problem and
// one for each note (where the values are kept instead...). Never a box: the game goes on.
void Report(detail::Win32Keys& keys) {
  for (const std::string& note : keys.TakeNotes()) {
    std::fprintf(stderr, "kelvaro: settings store: %s\n", note.c_str());
  }
  std::string problem = keys.TakeProblem();
  if (problem.empty()) return;
  std::fprintf(stderr, "kelvaro: settings store in the registry %s; settings will not be kept\n", problem.c_str());
}

}  // namespace

struct Registry::State {
  explicit State(const fs::path& where) : keys(PrivateBase(where)) {}
  detail::Win32Keys keys;
};

Registry::Registry(fs::path file) : path_(std::move(file)), state_(std::make_unique<State>(path_)) {}

Registry::~Registry() = default;

// The machine's own registry: HKEY_LOCAL_MACHINE\Software\mtq\kesu, shared by every player.
fs::path Registry::DefaultPath() { return {}; }

std::optional<std::string> Registry::ReadRegString(std::uint32_t root, std::string_view keyPath,
                                                   std::string_view name) {
  std::optional<std::string> text = state_->keys.ReadString(root, keyPath, name);
  Report(state_->keys);
  return text;
}

void Registry::Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                     std::string_view bytes) {
  state_->keys.Write(root, keyPath, name, type, bytes);
  Report(state_->keys);
}

void Registry::BeginTransaction() { state_->keys.BeginTransaction(); }

void Registry::EndTransaction(bool abandon) {
  state_->keys.EndTransaction(abandon);
  Report(state_->keys);
}

}  // namespace kelvaro::store
