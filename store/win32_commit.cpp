#include "store/win32_commit.h"

#include <atomic>
#include <optional>

#include "store/win32_keys.h"

namespace kelvaro::store::detail {

namespace {

std::atomic<int> flushes{0};

// The values of `from` that the scope did not write, ahead of the scope's own.
void CopyTheRest(HKEY from, const std::wstring& keyPath, std::vector<JournalEntry>& entries) {
  Key source;
  if (RegOpenKeyExW(from, keyPath.c_str(), 0, KEY_QUERY_VALUE | kView, &source.handle) != ERROR_SUCCESS) return;
  std::set<std::wstring> written{Folded(kJournalValue)};
  for (const JournalEntry& e : entries) written.insert(Folded(e.name));
  std::vector<JournalEntry> copied;
  for (DWORD index = 0;; ++index) {
    std::wstring name(16384, L'\0');
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValueW(source.handle, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    name.resize(length);
    if (written.count(Folded(name)) != 0) continue;
    LONG rc;
    if (std::optional<RawValue> value = QueryValue(source.handle, name.c_str(), false, rc)) {
      copied.push_back({name, value->type, std::move(value->data)});
    }
  }
  entries.insert(entries.begin(), copied.begin(), copied.end());
}

// The record first, in one value; then the values; then the record goes. A write that
// fails puts back what the earlier ones replaced.
bool Apply(HKEY key, const std::vector<JournalEntry>& entries, Findings& findings) {
  if (entries.size() == 1) {
    LONG rc = SetValue(key, entries.front());
    if (rc != ERROR_SUCCESS) findings.Problem("cannot be written: " + Describe(rc));
    return rc == ERROR_SUCCESS;
  }
  std::vector<std::optional<RawValue>> before;
  for (const JournalEntry& e : entries) {
    LONG rc;
    before.push_back(QueryValue(key, e.name.c_str(), false, rc));
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) {
      findings.Problem("cannot be read: " + Describe(rc));
      return false;
    }
  }
  LONG rc = SetValue(key, kJournalValue, REG_BINARY, EncodeJournal(entries));
  if (rc != ERROR_SUCCESS) {
    findings.Problem("cannot be written: " + Describe(rc));
    return false;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    rc = SetValue(key, entries[i]);
    if (rc == ERROR_SUCCESS) continue;
    findings.Problem("cannot be written: " + Describe(rc));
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
  if (rc != ERROR_SUCCESS) findings.Problem("cannot be written: " + Describe(rc));
  return true;
}

}  // namespace

void Recovery::Recover(HKEY base, const std::wstring& keyPath, const std::wstring& foldedPath, Findings& findings) {
  if (!looked_.emplace(base, foldedPath).second) return;
  Key key;
  if (RegOpenKeyExW(base, keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE | kView, &key.handle) != ERROR_SUCCESS) {
    return;
  }
  LONG rc;
  std::optional<RawValue> record = QueryValue(key.handle, kJournalValue, false, rc);
  if (!record) return;
  std::optional<std::vector<JournalEntry>> entries;
  if (record->type == REG_BINARY) entries = DecodeJournal(record->data);
  if (!entries) {
    findings.Note("record", "removed a damaged record of an unfinished write from " + Utf8FromWide(keyPath));
  } else {
    for (const JournalEntry& e : *entries) {
      if (LONG set = SetValue(key.handle, e); set != ERROR_SUCCESS) {
        findings.Problem("cannot be written: " + Describe(set));
        return;  // the record stays for the next try
      }
    }
  }
  RegDeleteValueW(key.handle, kJournalValue);
}

bool CommitKey(const Placement& place, const std::wstring& keyPath, const std::wstring& foldedPath,
               std::vector<JournalEntry> entries, DWORD createOptions, Recovery& recovery, Findings& findings) {
  if (place.write == nullptr) return false;
  Key key;
  LONG rc = RegCreateKeyExW(place.write, keyPath.c_str(), 0, nullptr, createOptions,
                            KEY_QUERY_VALUE | KEY_SET_VALUE | kView, nullptr, &key.handle, nullptr);
  if (rc != ERROR_SUCCESS) {
    findings.Problem("cannot be written: " + Describe(rc));
    return false;
  }
  recovery.Recover(place.write, keyPath, foldedPath, findings);
  if (place.copyOnFirstWrite) CopyTheRest(place.read, keyPath, entries);
  if (!Apply(key.handle, entries, findings)) return false;
  // The registry reaches the disk lazily, seconds later: a power cut meanwhile would
  // lose the game's ranking that the record kept whole. Scopes that write are few.
  RegFlushKey(key.handle);
  ++flushes;
  return true;
}

int FlushesMade() { return flushes.load(); }

}  // namespace kelvaro::store::detail
