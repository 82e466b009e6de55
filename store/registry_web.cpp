// The settings store in a web page: every value of every key in one item of the browser's
// localStorage, as JSON, so that a write scope lands as one setItem (all of it or none).
// Both pages served from the same place see the same item. A scope holds a Web Lock while
// it lives, so the scopes of two tabs come one after the other, and reads the item afresh
// once it holds it. The path names the item; the lock and the reads need no file.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "store/registry.h"

namespace kelvaro::store {

namespace {

// The document of values: { "HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu": { "kesu4": [1, "100"] } }.
// A text value is kept as text; the bytes of another type as one character each. Key paths
// and value names match without regard to ASCII case and keep the spelling of their first write.
// Returns the error's text (malloc'ed) when the storage cannot be used, else 0.
// clang-format off
EM_JS(char*, kelvaro_store_access, (const char* item, int op, unsigned root, const char* key, const char* name,
                                    int type, const char* bytes, int length, char** out), {
  const S = Module.kelvaroStore = Module.kelvaroStore || {scopes: {}};
  const roots = {0x80000000: 'HKEY_CLASSES_ROOT', 0x80000001: 'HKEY_CURRENT_USER',
                 0x80000002: 'HKEY_LOCAL_MACHINE', 0x80000003: 'HKEY_USERS'};
  const itemName = UTF8ToString(item);
  const fold = s => s.replace(/[A-Z]/g, c => c.toLowerCase());
  const find = (object, wanted) => Object.keys(object).find(k => fold(k) === fold(wanted));
  const fail = e => { const t = String(e && e.name ? e.name + ': ' + e.message : e); const p = _malloc(lengthBytesUTF8(t) + 1); stringToUTF8(t, p, lengthBytesUTF8(t) + 1); return p; };
  const load = () => { const text = localStorage.getItem(itemName); const d = text ? JSON.parse(text) : {}; return d && typeof d === 'object' ? d : {}; };
  try {
    // 3: a scope begins (its document read afresh); 4: it ends and lands; 5: it is dropped.
    if (op === 3) { S.scopes[itemName] = load(); return 0; }
    if (op === 4 || op === 5) {
      const doc = S.scopes[itemName];
      delete S.scopes[itemName];
      if (op === 4 && doc) localStorage.setItem(itemName, JSON.stringify(doc));
      return 0;
    }
    root >>>= 0;  // an unsigned argument arrives as a signed one
    if (!roots[root]) return 0;
    const fullKey = roots[root] + (UTF8ToString(key) ? String.fromCharCode(92) + UTF8ToString(key) : "");
    const inScope = S.scopes[itemName];
    const doc = inScope || load();
    const k = find(doc, fullKey);
    if (op === 1) {  // read
      const values = k === undefined ? {} : doc[k];
      const v = find(values, UTF8ToString(name));
      if (v === undefined || values[v][0] !== 1) return 0;
      const text = String(values[v][1]).split(String.fromCharCode(0))[0];
      const size = lengthBytesUTF8(text) + 1;
      const p = _malloc(size);
      stringToUTF8(text, p, size);
      HEAPU32[out >> 2] = p;
      return 0;
    }
    // write
    const values = k === undefined ? (doc[fullKey] = {}) : doc[k];
    const v = find(values, UTF8ToString(name));
    const raw = HEAPU8.subarray(bytes, bytes + length);
    const data = type === 1 ? UTF8ArrayToString(raw.slice(), 0, length)
                            : Array.from(raw, b => String.fromCharCode(b)).join("");
    values[v === undefined ? UTF8ToString(name) : v] = [type, data];
    if (!inScope) localStorage.setItem(itemName, JSON.stringify(doc));
    return 0;
  } catch (e) {
    return fail(e);
  }
});
// clang-format on

// Waits for the item's Web Lock and holds it until kelvaro_store_unlock. Without Web Locks
// (an old browser, a page served over plain HTTP from another machine), or while the game
// already waits for something else (a tick that comes during a box), the scope goes on
// unlocked: still all or nothing, only not ordered against other tabs.
// clang-format off
EM_JS(void, kelvaro_store_lock, (const char* item), {
  const locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks || (Asyncify.state === Asyncify.State.Normal && Asyncify.currData)) return;
  const name = 'kelvaro.store ' + UTF8ToString(item);
  Asyncify.handleSleep(wakeUp => {
    const wake = () => (Module.kelvaroWake || (f => f()))(wakeUp);
    let woken = false;
    const once = () => { if (!woken) { woken = true; wake(); } };
    try {
      locks.request(name, () => new Promise(release => {
        Module.kelvaroStoreRelease = release;
        once();
      })).catch(once);
    } catch (e) {
      once();
    }
  });
});
// clang-format on

// clang-format off
EM_JS(void, kelvaro_store_unlock, (), {
  const release = Module.kelvaroStoreRelease;
  Module.kelvaroStoreRelease = null;
  if (release) release();
});
// clang-format on

enum Op { kRead = 1, kWrite = 2, kBegin = 3, kCommit = 4, kDrop = 5 };

}  // namespace

struct Registry::State {
  int transactionDepth = 0;
  bool reported = false;
  bool scopeFailed = false;  // the scope's document could not be read or written
};

Registry::Registry(std::filesystem::path file) : path_(std::move(file)), state_(std::make_unique<State>()) {}

Registry::~Registry() = default;

std::filesystem::path Registry::DefaultPath() { return "kelvaro.registry"; }

std::optional<std::string> Registry::ReadRegString(std::uint32_t root, std::string_view keyPath,
                                                   std::string_view name) {
  const std::string key(keyPath), value(name);
  char* text = nullptr;
  if (char* error =
          kelvaro_store_access(path_.c_str(), kRead, root, key.c_str(), value.c_str(), 0, nullptr, 0, &text)) {
    ReportOnce("cannot be read", error);
    std::free(error);
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  std::string result(text);
  std::free(text);
  return result;
}

void Registry::Write(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                     std::string_view bytes) {
  const std::string key(keyPath), value(name);
  if (char* error = kelvaro_store_access(path_.c_str(), kWrite, root, key.c_str(), value.c_str(), type, bytes.data(),
                                         int(bytes.size()), nullptr)) {
    if (state_->transactionDepth > 0) state_->scopeFailed = true;
    ReportOnce("cannot be written", error);
    std::free(error);
  }
}

void Registry::BeginTransaction() {
  if (state_->transactionDepth++ > 0) return;
  state_->scopeFailed = false;
  kelvaro_store_lock(path_.c_str());
  if (char* error = kelvaro_store_access(path_.c_str(), kBegin, 0, "", "", 0, nullptr, 0, nullptr)) {
    state_->scopeFailed = true;
    ReportOnce("cannot be read", error);
    std::free(error);
  }
}

bool Registry::EndTransaction(bool abandon) {
  if (--state_->transactionDepth > 0) return true;
  // A scope whose document could not be read or written is dropped whole, never half landed.
  const bool drop = abandon || state_->scopeFailed;
  char* error = kelvaro_store_access(path_.c_str(), drop ? kDrop : kCommit, 0, "", "", 0, nullptr, 0, nullptr);
  kelvaro_store_unlock();
  if (error) {
    ReportOnce("cannot be written", error);
    std::free(error);
    return false;
  }
  return !drop;
}

void Registry::ReportOnce(std::string_view what, std::string_view why) {
  if (std::exchange(state_->reported, true)) return;
  Report("settings store " + path_.string() + " " + std::string(what) + ": " + std::string(why) +
         "; settings will not be kept");
}

}  // namespace kelvaro::store
