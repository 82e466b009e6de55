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

// Passes what the backend met on to the log: one line for the first problem and one for
// each note (where the values are kept instead...). Never a box: the game goes on.
template <class Sink>
void PassOn(detail::Win32Keys& keys, Sink report) {
  for (const std::string& note : keys.TakeNotes()) report("settings store: " + note);
  const std::string problem = keys.TakeProblem();
  if (!problem.empty()) report("settings store in the registry " + problem + "; settings will not be kept");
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
  PassOn(state_->keys, [this](const std::string& line) { Report(line); });
  return text;
}

void Registry::Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                     std::string_view bytes) {
  state_->keys.Write(root, keyPath, name, type, bytes);
  PassOn(state_->keys, [this](const std::string& line) { Report(line); });
}

void Registry::BeginTransaction() { state_->keys.BeginTransaction(); }

bool Registry::EndTransaction(bool abandon) {
  const bool kept = state_->keys.EndTransaction(abandon);
  PassOn(state_->keys, [this](const std::string& line) { Report(line); });
  return kept;
}

}  // namespace kelvaro::store
