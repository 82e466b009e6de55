#include "store/win32_keys.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <utility>
#include <vector>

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
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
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

// Registry transactions (Vista and later) are looked up at run time: a system without
// them still gets every write, one after another.
using CreateTransactionFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPGUID, DWORD, DWORD, DWORD,
                                            DWORD, LPWSTR);
using EndTransactionFn = BOOL(WINAPI*)(HANDLE);
using RegCreateKeyTransactedFn = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM,
                                               const LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD,
                                               HANDLE, PVOID);

struct TransactionApi {
  CreateTransactionFn create = nullptr;
  EndTransactionFn commit = nullptr;
  EndTransactionFn rollback = nullptr;
  RegCreateKeyTransactedFn createKey = nullptr;

  TransactionApi() {
    HMODULE ktm = LoadLibraryExW(L"ktmw32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (ktm == nullptr || advapi == nullptr) return;
    create = reinterpret_cast<CreateTransactionFn>(
        reinterpret_cast<void*>(GetProcAddress(ktm, "CreateTransaction")));
    commit = reinterpret_cast<EndTransactionFn>(
        reinterpret_cast<void*>(GetProcAddress(ktm, "CommitTransaction")));
    rollback = reinterpret_cast<EndTransactionFn>(
        reinterpret_cast<void*>(GetProcAddress(ktm, "RollbackTransaction")));
    createKey = reinterpret_cast<RegCreateKeyTransactedFn>(
        reinterpret_cast<void*>(GetProcAddress(advapi, "RegCreateKeyTransactedW")));
  }
  bool Available() const { return create && commit && rollback && createKey; }
};

const TransactionApi& Transactions() {
  static const TransactionApi api;
  return api;
}

}  // namespace

struct Win32Keys::State {
  std::wstring privateBase;
  // A private store's keys are volatile: they last while the system runs, and no test
  // leaves anything behind in the registry for good.
  DWORD createOptions = REG_OPTION_NON_VOLATILE;
  std::map<std::uint32_t, HKEY> privateRoots;  // opened on first use
  // HKEY_LOCAL_MACHINE key paths (lower case) found unwritable, whose values are kept
  // under HKEY_CURRENT_USER instead; and those found writable.
  std::map<std::wstring, bool> machineFallback;

  int transactionDepth = 0;
  HANDLE transaction = nullptr;  // while the outermost scope lives and the system has them
  std::map<std::pair<HKEY, std::wstring>, HKEY> transactedKeys;

  std::string problem;
  bool problemTaken = false;
  std::string fallbackNotice;
  bool fallbackTaken = false;

  void Problem(std::string text) {
    if (problem.empty()) problem = std::move(text);
  }

  // The key that stands for `root`: the predefined one, or the private store's.
  HKEY Root(std::uint32_t root) {
    const wchar_t* name = RootName(root);
    if (name == nullptr) return nullptr;
    if (privateBase.empty()) return PredefinedKey(root);
    if (auto it = privateRoots.find(root); it != privateRoots.end()) return it->second;
    HKEY key = nullptr;
    std::wstring path = privateBase + L"\\" + name;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, createOptions,
                              KEY_ALL_ACCESS | kView, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) {
      Problem("HKEY_CURRENT_USER\\" + Utf8FromWide(path) + ": " + Describe(rc));
      return nullptr;
    }
    privateRoots.emplace(root, key);
    return key;
  }

  // Where the values of `root`\`keyPath` live. A HKEY_LOCAL_MACHINE key that this user
  // may not write (no installer gave the Users group access) is kept under
  // HKEY_CURRENT_USER instead, for reads as well as writes, so no ranking is lost.
  HKEY Place(std::uint32_t root, const std::wstring& keyPath) {
    HKEY base = Root(root);
    if (root != kLocalMachine || base == nullptr) return base;
    const std::wstring folded = Lowered(keyPath);
    auto known = machineFallback.find(folded);
    if (known == machineFallback.end()) {
      Key probe;
      LONG rc = RegCreateKeyExW(base, keyPath.c_str(), 0, nullptr, createOptions,
                                KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &probe.handle,
                                nullptr);
      const bool denied = rc == ERROR_ACCESS_DENIED;
      known = machineFallback.emplace(folded, denied).first;
      if (denied && fallbackNotice.empty()) {
        std::string key = Utf8FromWide(keyPath);
        fallbackNotice = "HKEY_LOCAL_MACHINE\\" + key + " cannot be written (" + Describe(rc) +
                         "); keeping the values under HKEY_CURRENT_USER\\" + key + " instead";
      }
    }
    return known->second ? Root(kCurrentUser) : base;
  }

  // A key opened for writing, inside the transaction when there is one.
  bool OpenForWrite(HKEY base, const std::wstring& keyPath, Key& plain, HKEY& out) {
    if (transaction != nullptr) {
      const auto id = std::make_pair(base, Lowered(keyPath));
      if (auto it = transactedKeys.find(id); it != transactedKeys.end()) {
        out = it->second;
        return true;
      }
      HKEY key = nullptr;
      LONG rc = Transactions().createKey(base, keyPath.c_str(), 0, nullptr,
                                         createOptions,
                                         KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &key,
                                         nullptr, transaction, nullptr);
      if (rc == ERROR_SUCCESS) {
        transactedKeys.emplace(id, key);
        out = key;
        return true;
      }
      // Wine has CreateTransaction but answers RegCreateKeyTransactedW with
      // ERROR_CALL_NOT_IMPLEMENTED (120): there the writes of the scope go in one after
      // another, in the order the game makes them, as on a system without transactions.
      DropTransaction(false);
    }
    LONG rc = RegCreateKeyExW(base, keyPath.c_str(), 0, nullptr, createOptions,
                              KEY_SET_VALUE | kView, nullptr, &plain.handle, nullptr);
    if (rc != ERROR_SUCCESS) {
      Problem("cannot be written: " + Describe(rc));
      return false;
    }
    out = plain.handle;
    return true;
  }

  // The transacted handle of a key this scope has written, so that reads see the
  // scope's own writes.
  HKEY TransactedKey(HKEY base, const std::wstring& keyPath) const {
    if (transaction == nullptr) return nullptr;
    auto it = transactedKeys.find(std::make_pair(base, Lowered(keyPath)));
    return it == transactedKeys.end() ? nullptr : it->second;
  }

  void DropTransaction(bool commit) {
    if (transaction == nullptr) return;
    for (auto& [id, key] : transactedKeys) RegCloseKey(key);
    transactedKeys.clear();
    const bool ended = commit ? Transactions().commit(transaction) != 0
                              : Transactions().rollback(transaction) != 0;
    if (commit && !ended) Problem("cannot be written: " + Describe(static_cast<LONG>(GetLastError())));
    CloseHandle(transaction);
    transaction = nullptr;
  }
};

Win32Keys::Win32Keys(std::wstring privateBase) : state_(std::make_unique<State>()) {
  state_->privateBase = std::move(privateBase);
  if (!state_->privateBase.empty()) state_->createOptions = REG_OPTION_VOLATILE;
}

Win32Keys::~Win32Keys() {
  state_->DropTransaction(false);
  for (auto& [root, key] : state_->privateRoots) RegCloseKey(key);
}

std::optional<std::string> Win32Keys::ReadString(std::uint32_t root, std::string_view keyPath,
                                                 std::string_view name) {
  State& s = *state_;
  const std::wstring path = WideFromUtf8(keyPath);
  HKEY base = s.Place(root, path);
  if (base == nullptr) return std::nullopt;
  Key opened;
  HKEY key = s.TransactedKey(base, path);
  if (key == nullptr) {
    LONG rc = RegOpenKeyExW(base, path.c_str(), 0, KEY_QUERY_VALUE | kView, &opened.handle);
    if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (rc != ERROR_SUCCESS) {
      s.Problem("cannot be read: " + Describe(rc));
      return std::nullopt;
    }
    key = opened.handle;
  }
  const std::wstring valueName = WideFromUtf8(name);
  std::vector<wchar_t> text(64);
  for (;;) {
    DWORD type = REG_NONE;
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    LONG rc = RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(text.data()), &bytes);
    if (rc == ERROR_MORE_DATA) {
      text.resize(bytes / sizeof(wchar_t) + 1);
      continue;
    }
    if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (rc != ERROR_SUCCESS) {
      s.Problem("cannot be read: " + Describe(rc));
      return std::nullopt;
    }
    if (type != REG_SZ) return std::nullopt;
    // Up to the first NUL: the terminator, or one in the middle of the stored text.
    std::wstring_view stored(text.data(), bytes / sizeof(wchar_t));
    return Utf8FromWide(stored.substr(0, stored.find(L'\0')));
  }
}

void Win32Keys::Write(std::uint32_t root, std::string_view keyPath, std::string_view name,
                      int type, std::string_view bytes) {
  State& s = *state_;
  const std::wstring path = WideFromUtf8(keyPath);
  HKEY base = s.Place(root, path);
  if (base == nullptr) return;
  Key plain;
  HKEY key = nullptr;
  if (!s.OpenForWrite(base, path, plain, key)) return;
  std::wstring text;
  const BYTE* data = reinterpret_cast<const BYTE*>(bytes.data());
  DWORD size = static_cast<DWORD>(bytes.size());
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    text = WideFromUtf8(bytes);
    data = reinterpret_cast<const BYTE*>(text.c_str());
    size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));  // with its terminator
  }
  LONG rc = RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, static_cast<DWORD>(type), data, size);
  if (rc != ERROR_SUCCESS) s.Problem("cannot be written: " + Describe(rc));
}

void Win32Keys::BeginTransaction() {
  State& s = *state_;
  if (s.transactionDepth++ > 0 || !Transactions().Available()) return;
  HANDLE transaction = Transactions().create(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  if (transaction != INVALID_HANDLE_VALUE && transaction != nullptr) s.transaction = transaction;
}

void Win32Keys::EndTransaction(bool abandon) {
  State& s = *state_;
  if (s.transactionDepth == 0 || --s.transactionDepth > 0) return;
  s.DropTransaction(!abandon);
}

std::string Win32Keys::TakeProblem() {
  State& s = *state_;
  if (s.problem.empty() || std::exchange(s.problemTaken, true)) return {};
  return s.problem;
}

std::string Win32Keys::TakeFallbackNotice() {
  State& s = *state_;
  if (s.fallbackNotice.empty() || std::exchange(s.fallbackTaken, true)) return {};
  return s.fallbackNotice;
}

std::wstring WideFromUtf8(std::string_view utf8) { return text::Utf16As<wchar_t>(utf8); }

std::string Utf8FromWide(std::wstring_view wide) { return text::Utf8From(wide); }

}  // namespace kelvaro::store::detail
