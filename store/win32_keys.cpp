#include "store/win32_keys.h"

#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "store/win32_journal.h"
#include "text/utf8.h"

namespace kelvaro::store::detail {

namespace {

// Every key is opened in the 64-bit view, whatever the program was built as, so the
// installer, `reg` and both programs see the same values.
constexpr REGSAM kView = KEY_WOW64_64KEY;

constexpr std::pair<std::uint32_t, const wchar_t*> kRoots[] = {
    {0x80000000u, L"HKEY_CLASSES_ROOT"},
    {0x80000001u, L"HKEY_CURRENT_USER"},
    {0x80000002u, L"HKEY_LOCAL_MACHINE"},
    {0x80000003u, L"HKEY_USERS"},
};
constexpr std::uint32_t kCurrentUser = 0x80000001u;
constexpr std::uint32_t kLocalMachine = 0x80000002u;

// How long a scope waits for another program's scope to end. Scopes hold no dialog, so
// only a program stopped in the middle of one (a debugger) makes it wait this long.
constexpr DWORD kLockWaitMs = 10000;

const wchar_t* RootName(std::uint32_t root) {
  for (const auto& [value, name] : kRoots) {
    if (value == root) return name;
  }
  return nullptr;
}

// The predefined handles are these very numbers, sign-extended to a pointer.
HKEY PredefinedKey(std::uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

std::string Describe(LONG code) {
  wchar_t* text = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text != nullptr ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (std::iswspace(message.back()) || message.back() == L'.')) message.pop_back();
  return Utf8FromWide(message) + " (error " + std::to_string(code) + ")";
}

std::wstring Lowered(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

struct Key {
  HKEY handle = nullptr;
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (handle != nullptr) RegCloseKey(handle);
  }
};

struct RawValue {
  DWORD type = REG_NONE;
  std::string data;
};

// A value's type and bytes; nothing when it is absent. Only the type is fetched for a
// value that is not text when `textOnly`: a huge value of another type costs nothing.
std::optional<RawValue> QueryValue(HKEY key, const wchar_t* name, bool textOnly, LONG& rc) {
  RawValue value;
  value.data.resize(128);
  for (;;) {
    DWORD bytes = static_cast<DWORD>(value.data.size());
    rc = RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.data.data()), &bytes);
    if (rc == ERROR_MORE_DATA && textOnly && value.type != REG_SZ) {
      rc = ERROR_SUCCESS;
      value.data.clear();
      return value;
    }
    if (rc == ERROR_MORE_DATA) {
      value.data.resize(bytes + 2);
      continue;
    }
    if (rc != ERROR_SUCCESS) return std::nullopt;
    value.data.resize(bytes);
    return value;
  }
}

LONG SetValue(HKEY key, const std::wstring& name, DWORD type, std::string_view data) {
  return RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(data.size()));
}

LONG SetValue(HKEY key, const JournalEntry& e) { return SetValue(key, e.name, e.type, e.data); }

// What a scope wrote to one value, in the registry's own bytes.
struct PendingWrite {
  std::uint32_t root;
  std::wstring path;  // as the scope spelled it
  JournalEntry value;
};

bool SameKey(const PendingWrite& w, std::uint32_t root, const std::wstring& foldedPath) {
  return w.root == root && Lowered(w.path) == foldedPath;
}

}  // namespace

// Where the values of one key are read and where they are written. They differ only for a
// HKEY_LOCAL_MACHINE key this user may read but not write, while the user has no key of
// that name: the machine's values are shown, and the first scope that writes copies them
// to the user's key along with its own, which is used from then on.
struct Win32Keys::Placement {
  HKEY read = nullptr;
  HKEY write = nullptr;
  bool copyOnFirstWrite = false;
};

struct Win32Keys::State {
  std::wstring privateBase;
  // A private store's keys are volatile: they last while the system runs, and no test
  // leaves anything behind in the registry for good.
  DWORD createOptions = REG_OPTION_NON_VOLATILE;
  std::map<std::uint32_t, HKEY> privateRoots;       // opened on first use
  std::map<std::wstring, Placement> machinePlaces;  // HKEY_LOCAL_MACHINE keys, by folded path

  // The scope: every read and write is in one, its own when the caller opened none.
  int depth = 0;
  bool failed = false;  // a write of the scope had nowhere to go: the scope is dropped
  HANDLE lock = nullptr;
  bool locked = false;
  std::vector<PendingWrite> pending;
  std::set<std::pair<HKEY, std::wstring>> recovered;  // keys looked at for a leftover record

  std::string problem;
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

  // The key that stands for `root`: the predefined one, or the private store's.
  HKEY Root(std::uint32_t root) {
    const wchar_t* name = RootName(root);
    if (name == nullptr) return nullptr;
    if (privateBase.empty()) return PredefinedKey(root);
    if (auto it = privateRoots.find(root); it != privateRoots.end()) return it->second;
    HKEY key = nullptr;
    std::wstring path = privateBase + L"\\" + name;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, createOptions, KEY_ALL_ACCESS | kView,
                              nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) {
      Problem("HKEY_CURRENT_USER\\" + Utf8FromWide(path) + ": " + Describe(rc));
      return nullptr;
    }
    privateRoots.emplace(root, key);
    return key;
  }

  static bool KeyExists(HKEY base, const std::wstring& path) {
    Key k;
    return RegOpenKeyExW(base, path.c_str(), 0, KEY_QUERY_VALUE | kView, &k.handle) == ERROR_SUCCESS;
  }

  Placement Place(std::uint32_t root, const std::wstring& keyPath) {
    HKEY base = Root(root);
    if (root != kLocalMachine || base == nullptr) return {base, base, false};
    const std::wstring folded = Lowered(keyPath);
    if (auto known = machinePlaces.find(folded); known != machinePlaces.end()) return known->second;
    return machinePlaces.emplace(folded, PlaceMachineKey(base, keyPath)).first->second;
  }

  // The machine's key where it may be written; otherwise the user's, as the table in
  // README.md says, and one line on standard error whenever the other key holds values
  // that are not shown, so no ranking is hidden without a word.
  Placement PlaceMachineKey(HKEY machine, const std::wstring& keyPath) {
    const std::string key = Utf8FromWide(keyPath);
    const std::string machineKey = "HKEY_LOCAL_MACHINE\\" + key, userKey = "HKEY_CURRENT_USER\\" + key;
    HKEY user = Root(kCurrentUser);
    const bool userHasKey = user != nullptr && KeyExists(user, keyPath);
    Key probe;
    LONG rc = RegCreateKeyExW(machine, keyPath.c_str(), 0, nullptr, createOptions,
                              KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &probe.handle, nullptr);
    if (rc == ERROR_SUCCESS || user == nullptr) {
      if (userHasKey) {
        Note("place", userKey + " holds values too (kept while " + machineKey +
                          " could not be written); they are left as they are, and " + machineKey + " is used");
      }
      return {machine, machine, false};
    }
    if (rc != ERROR_ACCESS_DENIED) {
      Problem("cannot be written: " + Describe(rc));
      return {machine, machine, false};
    }
    const bool machineReadable = KeyExists(machine, keyPath);
    const std::string why = machineKey + " cannot be written (" + Describe(rc) + ")";
    if (userHasKey) {
      Note("place", why + "; using the values under " + userKey +
                        (machineReadable ? ", and leaving the ones under " + machineKey + " as they are" : ""));
      return {user, user, false};
    }
    if (machineReadable) {
      Note("place", why + "; its values are shown, and kept with every change under " + userKey + " from now on");
      return {machine, user, true};
    }
    Note("place", why + "; keeping the values under " + userKey + " instead");
    return {user, user, false};
  }

  // --- scopes ---------------------------------------------------------------

  // One mutex for every session of the machine, as the key is the machine's; a private
  // store has its own.
  void Lock() {
    if (lock == nullptr) {
      std::wstring name = L"Global\\Kelvaro settings";
      if (!privateBase.empty()) name += L" " + privateBase;
      std::replace(name.begin() + 7, name.end(), L'\\', L'/');
      // Everyone may wait for it and release it: the other program may run as another user.
      PSECURITY_DESCRIPTOR sd = nullptr;
      SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
      if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100001;;;WD)", SDDL_REVISION_1, &sd,
                                                               nullptr)) {
        sa.lpSecurityDescriptor = sd;
      }
      lock = CreateMutexW(&sa, FALSE, name.c_str());
      LocalFree(sd);
      if (lock == nullptr) lock = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
      if (lock == nullptr) {
        Note("lock", "cannot lock the settings against the other program (" +
                         Describe(static_cast<LONG>(GetLastError())) + "); going on without");
        return;
      }
    }
    // An abandoned mutex is ours all the same; its owner's leftover record is applied
    // before anything is read (Recover).
    const DWORD waited = WaitForSingleObject(lock, kLockWaitMs);
    locked = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!locked) {
      Note("lock", "another program held the settings for " + std::to_string(kLockWaitMs / 1000) +
                       " s; going on without waiting for it");
    }
  }

  void Unlock() {
    if (locked) ReleaseMutex(lock);
    locked = false;
  }

  void Enter() {
    if (depth++ > 0) return;
    Lock();
    failed = false;
    pending.clear();
    recovered.clear();
  }

  void Leave(bool abandon) {
    if (depth == 0 || --depth > 0) return;
    if (!abandon && !failed) Commit();
    pending.clear();
    recovered.clear();
    Unlock();
  }

  // A record left by a program that ended inside its scope: its writes are made again,
  // all of them, before anything of the key is read or written.
  void Recover(HKEY base, const std::wstring& keyPath) {
    if (!recovered.emplace(base, Lowered(keyPath)).second) return;
    Key key;
    if (RegOpenKeyExW(base, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE | kView, &key.handle) !=
        ERROR_SUCCESS) {
      return;
    }
    LONG rc;
    std::optional<RawValue> record = QueryValue(key.handle, kJournalValue, false, rc);
    if (!record) return;
    std::optional<std::vector<JournalEntry>> entries;
    if (record->type == REG_BINARY) entries = DecodeJournal(record->data);
    if (!entries) {
      Note("record", "removed a damaged record of an unfinished write from " + Utf8FromWide(keyPath));
    } else {
      for (const JournalEntry& e : *entries) {
        if (LONG set = SetValue(key.handle, e); set != ERROR_SUCCESS) {
          Problem("cannot be written: " + Describe(set));
          return;  // the record stays for the next try
        }
      }
    }
    RegDeleteValueW(key.handle, kJournalValue);
  }

  // The scope's last write to `name` under the key, if it made one.
  const JournalEntry* PendingValue(std::uint32_t root, const std::wstring& keyPath, const std::wstring& name) const {
    const std::wstring folded = Lowered(keyPath), foldedName = Lowered(name);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      if (SameKey(*it, root, folded) && Lowered(it->value.name) == foldedName) return &it->value;
    }
    return nullptr;
  }

  void Commit() {
    std::vector<std::pair<std::uint32_t, std::wstring>> keys;
    for (const PendingWrite& w : pending) {
      const std::wstring folded = Lowered(w.path);
      const bool seen = std::any_of(keys.begin(), keys.end(),
                                    [&](const auto& k) { return k.first == w.root && Lowered(k.second) == folded; });
      if (!seen) keys.emplace_back(w.root, w.path);
    }
    for (const auto& [root, path] : keys) CommitKey(root, path);
  }

  // One key's writes: all of them, or none when one fails.
  void CommitKey(std::uint32_t root, const std::wstring& keyPath) {
    const std::wstring folded = Lowered(keyPath);
    std::vector<JournalEntry> entries;  // the last write to each name, in the order of the first
    for (const PendingWrite& w : pending) {
      if (!SameKey(w, root, folded)) continue;
      const std::wstring name = Lowered(w.value.name);
      auto same =
          std::find_if(entries.begin(), entries.end(), [&](const JournalEntry& e) { return Lowered(e.name) == name; });
      if (same == entries.end()) {
        entries.push_back(w.value);
      } else {
        same->type = w.value.type;
        same->data = w.value.data;
      }
    }
    Placement place = Place(root, keyPath);
    if (place.write == nullptr) return;
    Key key;
    LONG rc = RegCreateKeyExW(place.write, keyPath.c_str(), 0, nullptr, createOptions,
                              KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &key.handle, nullptr);
    if (rc != ERROR_SUCCESS) {
      Problem("cannot be written: " + Describe(rc));
      return;
    }
    Recover(place.write, keyPath);
    if (place.copyOnFirstWrite) CopyTheRest(place.read, keyPath, entries);
    if (Apply(key.handle, entries) && place.copyOnFirstWrite) {
      Placement& known = machinePlaces[folded];
      known.read = known.write;
      known.copyOnFirstWrite = false;
    }
  }

  // The values of `from` that the scope did not write, ahead of the scope's own.
  static void CopyTheRest(HKEY from, const std::wstring& keyPath, std::vector<JournalEntry>& entries) {
    Key source;
    if (RegOpenKeyExW(from, keyPath.c_str(), 0, KEY_QUERY_VALUE | kView, &source.handle) != ERROR_SUCCESS) return;
    std::vector<JournalEntry> copied;
    for (DWORD index = 0;; ++index) {
      std::wstring name(16384, L'\0');
      DWORD length = static_cast<DWORD>(name.size());
      if (RegEnumValueW(source.handle, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      name.resize(length);
      const std::wstring folded = Lowered(name);
      if (folded == Lowered(kJournalValue) || std::any_of(entries.begin(), entries.end(), [&](const JournalEntry& e) {
            return Lowered(e.name) == folded;
          })) {
        continue;
      }
      LONG rc;
      if (std::optional<RawValue> value = QueryValue(source.handle, name.c_str(), false, rc)) {
        copied.push_back({name, value->type, std::move(value->data)});
      }
    }
    entries.insert(entries.begin(), copied.begin(), copied.end());
  }

  // The record first, in one value; then the values; then the record goes. A write that
  // fails puts back what the earlier ones replaced.
  bool Apply(HKEY key, const std::vector<JournalEntry>& entries) {
    if (entries.size() == 1) {
      LONG rc = SetValue(key, entries.front());
      if (rc != ERROR_SUCCESS) Problem("cannot be written: " + Describe(rc));
      return rc == ERROR_SUCCESS;
    }
    std::vector<std::optional<RawValue>> before;
    for (const JournalEntry& e : entries) {
      LONG rc;
      before.push_back(QueryValue(key, e.name.c_str(), false, rc));
      if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
        Problem("cannot be read: " + Describe(rc));
        return false;
      }
    }
    LONG rc = SetValue(key, kJournalValue, REG_BINARY, EncodeJournal(entries));
    if (rc != ERROR_SUCCESS) {
      Problem("cannot be written: " + Describe(rc));
      return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      rc = SetValue(key, entries[i]);
      if (rc == ERROR_SUCCESS) continue;
      Problem("cannot be written: " + Describe(rc));
      bool undone = true;
      for (std::size_t j = 0; j <= i; ++j) {
        const LONG back = before[j] ? SetValue(key, entries[j].name, before[j]->type, before[j]->data)
                                    : RegDeleteValueW(key, entries[j].name.c_str());
        undone = undone && (back == ERROR_SUCCESS || back == ERROR_FILE_NOT_FOUND);
      }
      // Not undone: the record stays, and the next scope makes all the writes again.
      if (undone) RegDeleteValueW(key, kJournalValue);
      return false;
    }
    rc = RegDeleteValueW(key, kJournalValue);
    if (rc != ERROR_SUCCESS) Problem("cannot be written: " + Describe(rc));
    return true;
  }
};

Win32Keys::Win32Keys(std::wstring privateBase) : state_(std::make_unique<State>()) {
  state_->privateBase = std::move(privateBase);
  if (!state_->privateBase.empty()) state_->createOptions = REG_OPTION_VOLATILE;
}

Win32Keys::~Win32Keys() {
  if (state_->depth > 0) {
    state_->depth = 1;
    state_->Leave(true);
  }
  if (state_->lock != nullptr) CloseHandle(state_->lock);
  for (auto& [root, key] : state_->privateRoots) RegCloseKey(key);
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
  const Placement place = s.Place(root, path);
  if (place.read == nullptr) return std::nullopt;
  if (place.write != nullptr) s.Recover(place.write, path);
  std::optional<RawValue> value;
  if (const JournalEntry* own = s.PendingValue(root, path, valueName)) {
    value = RawValue{own->type, own->data};
  } else {
    Key key;
    LONG rc = RegOpenKeyExW(place.read, path.c_str(), 0, KEY_QUERY_VALUE | kView, &key.handle);
    if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (rc != ERROR_SUCCESS) {
      s.Problem("cannot be read: " + Describe(rc));
      return std::nullopt;
    }
    value = QueryValue(key.handle, valueName.c_str(), true, rc);
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) s.Problem("cannot be read: " + Describe(rc));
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
  const std::wstring path = WideFromUtf8(keyPath);
  if (s.Place(root, path).write == nullptr) {
    s.failed = true;
  } else {
    JournalEntry value{WideFromUtf8(name), static_cast<std::uint32_t>(type), std::string(bytes)};
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::wstring text = WideFromUtf8(bytes);
      text += L'\0';  // stored with its terminator
      value.data.assign(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    s.pending.push_back({root, path, std::move(value)});
  }
  s.Leave(false);
}

void Win32Keys::BeginTransaction() { state_->Enter(); }

void Win32Keys::EndTransaction(bool abandon) { state_->Leave(abandon); }

std::string Win32Keys::TakeProblem() {
  State& s = *state_;
  if (s.problem.empty() || std::exchange(s.problemTaken, true)) return {};
  return s.problem;
}

std::vector<std::string> Win32Keys::TakeNotes() { return std::exchange(state_->notes, {}); }

std::wstring WideFromUtf8(std::string_view utf8) { return text::Utf16As<wchar_t>(utf8); }

std::string Utf8FromWide(std::wstring_view wide) { return text::Utf8From(wide); }

}  // namespace kelvaro::store::detail
