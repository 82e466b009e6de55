#include "store/win32_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/win32_access.h"
#include "store/win32_commit.h"
#include "store/win32_lock.h"
#include "store/win32_places.h"
#include "text/utf8.h"

namespace kelvaro::store::detail {

namespace {

// What a scope wrote to one value, in the registry's own bytes.
struct PendingWrite {
  std::uint32_t root;
  std::wstring path;  // as the scope spelled it
  std::wstring foldedPath, foldedName;
  JournalEntry value;
};

}  // namespace

// The scope: every read and write is in one, its own when the caller opened none. Its
// writes wait here until the outermost scope ends.
struct Win32Keys::State {
  explicit State(std::wstring privateBase) : places(privateBase, findings), lock(privateBase, findings) {}

  Findings findings;
  KeyPlaces places;
  StoreLock lock;
  Recovery recovery;
  int depth = 0;
  bool failed = false;  // a write of the scope had nowhere to go: the scope is dropped
  std::vector<PendingWrite> pending;

  void Enter() {
    if (depth++ > 0) return;
    lock.Lock();
    failed = false;
    pending.clear();
    recovery.Forget();
  }

  // False when the outermost scope ends without its writes.
  bool Leave(bool abandon) {
    if (depth == 0 || --depth > 0) return true;
    const bool kept = !abandon && !failed && Commit();
    pending.clear();
    recovery.Forget();
    lock.Unlock();
    return kept;
  }

  // The scope's last write to `name` under the key, if it made one.
  const JournalEntry* PendingValue(std::uint32_t root, const std::wstring& foldedPath,
                                   const std::wstring& foldedName) const {
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      if (it->root == root && it->foldedPath == foldedPath && it->foldedName == foldedName) return &it->value;
    }
    return nullptr;
  }

  // Key by key, in the order of their first writes. False when one key's writes failed.
  bool Commit() {
    std::vector<const PendingWrite*> keys;
    for (const PendingWrite& w : pending) {
      const bool seen = std::any_of(keys.begin(), keys.end(), [&](const PendingWrite* k) {
        return k->root == w.root && k->foldedPath == w.foldedPath;
      });
      if (!seen) keys.push_back(&w);
    }
    bool all = true;
    for (const PendingWrite* k : keys) all = CommitKey(k->root, k->path, k->foldedPath) && all;
    return all;
  }

  bool CommitKey(std::uint32_t root, const std::wstring& keyPath, const std::wstring& foldedPath) {
    std::vector<JournalEntry> entries;  // the last write to each name, in the order of the first
    std::vector<const std::wstring*> names;
    for (const PendingWrite& w : pending) {
      if (w.root != root || w.foldedPath != foldedPath) continue;
      auto same = std::find_if(names.begin(), names.end(), [&](const std::wstring* n) { return *n == w.foldedName; });
      if (same == names.end()) {
        entries.push_back(w.value);
        names.push_back(&w.foldedName);
      } else {
        JournalEntry& e = entries[static_cast<std::size_t>(same - names.begin())];
        e.type = w.value.type;
        e.data = w.value.data;
      }
    }
    const Placement place = places.Place(root, keyPath, foldedPath);
    const bool landed =
        detail::CommitKey(place, keyPath, foldedPath, std::move(entries), places.createOptions(), recovery, findings);
    if (landed && place.copyOnFirstWrite) places.Copied(foldedPath);
    return landed;
  }
};

Win32Keys::Win32Keys(std::wstring privateBase) : state_(std::make_unique<State>(std::move(privateBase))) {}

Win32Keys::~Win32Keys() {
  if (state_->depth > 0) {
    state_->depth = 1;
    state_->Leave(true);
  }
}

std::optional<std::string> Win32Keys::ReadString(std::uint32_t root, std::string_view keyPath, std::string_view name) {
  State& s = *state_;
  s.Enter();
  std::optional<std::string> text = ReadInScope(root, WideFromUtf8(keyPath), WideFromUtf8(name));
  s.Leave(false);
  return text;
}

std::optional<std::string> Win32Keys::ReadInScope(std::uint32_t root, const std::wstring& path,
                                                  const std::wstring& valueName) {
  State& s = *state_;
  const std::wstring foldedPath = Folded(path);
  const Placement place = s.places.Place(root, path, foldedPath);
  if (place.read == nullptr) return std::nullopt;
  if (place.write != nullptr) s.recovery.Recover(place.write, path, foldedPath, s.findings);
  std::optional<RawValue> value;
  if (const JournalEntry* own = s.PendingValue(root, foldedPath, Folded(valueName))) {
    value = RawValue{own->type, own->data};
  } else {
    Key key;
    LONG rc = RegOpenKeyExW(place.read, path.c_str(), 0, KEY_QUERY_VALUE | kView, &key.handle);
    if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (rc != ERROR_SUCCESS) {
      s.findings.Problem("cannot be read: " + Describe(rc));
      return std::nullopt;
    }
    value = QueryValue(key.handle, valueName.c_str(), true, rc);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) s.findings.Problem("cannot be read: " + Describe(rc));
  }
  if (!value || value->type != REG_SZ) return std::nullopt;
  // Up to the first NUL: the terminator, or one in the middle of the stored text.
  std::wstring_view stored(reinterpret_cast<const wchar_t*>(value->data.data()), value->data.size() / sizeof(wchar_t));
  return Utf8FromWide(stored.substr(0, stored.find(L'\0')));
}

void Win32Keys::Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                      std::string_view bytes) {
  State& s = *state_;
  s.Enter();
  const std::wstring path = WideFromUtf8(keyPath), foldedPath = Folded(path);
  if (s.places.Place(root, path, foldedPath).write == nullptr) {
    s.failed = true;
  } else {
    JournalEntry value{WideFromUtf8(name), static_cast<std::uint32_t>(type), std::string(bytes)};
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::wstring text = WideFromUtf8(bytes);
      text += L'\0';  // stored with its terminator
      value.data.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    std::wstring foldedName = Folded(value.name);
    s.pending.push_back({root, path, foldedPath, std::move(foldedName), std::move(value)});
  }
  s.Leave(false);
}

void Win32Keys::BeginTransaction() { state_->Enter(); }

bool Win32Keys::EndTransaction(bool abandon) { return state_->Leave(abandon); }

std::string Win32Keys::TakeProblem() {
  Findings& f = state_->findings;
  if (f.problem.empty() || std::exchange(f.problemTaken, true)) return {};
  return f.problem;
}

std::vector<std::string> Win32Keys::TakeNotes() { return std::exchange(state_->findings.notes, {}); }

std::wstring WideFromUtf8(std::string_view utf8) { return text::Utf16As<wchar_t>(utf8); }

std::string Utf8FromWide(std::wstring_view wide) { return text::Utf8From(wide); }

}  // namespace kelvaro::store::detail
