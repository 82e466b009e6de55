// The parts of Registry that every backend shares.
#include <cstdio>
#include <exception>
#include <utility>

#include "store/registry.h"

namespace kelvaro::store {

void Registry::WriteRegString(std::uint32_t root, std::string_view keyPath, std::string_view name,
                              std::string_view text) {
  Write(root, keyPath, name, REG_SZ, text);
}

void Registry::WriteRaw(std::uint32_t root, std::string_view keyPath, std::string_view name, int type,
                        std::string_view bytes) {
  Write(root, keyPath, name, type, bytes);
}

void Registry::Report(const std::string& line) {
  if (report_) {
    report_(line);
  } else {
    std::fprintf(stderr, "kelvaro: %s\n", line.c_str());
  }
}

Registry::Transaction::Transaction(Registry& registry)
    : registry_(registry), uncaughtAtStart_(std::uncaught_exceptions()) {
  registry_.BeginTransaction();
}

// Compares counts rather than asking whether an exception is in flight: a scope opened during
// unwinding starts at 1, still sees 1 and asks to commit, while one left by a new exception goes
// from 0 to 1 and abandons its writes.
Registry::Transaction::~Transaction() {
  if (!ended_) registry_.EndTransaction(std::uncaught_exceptions() > uncaughtAtStart_);
}

bool Registry::Transaction::End() {
  // Set before ending, so the destructor won't call EndTransaction again; a repeated End() returns
  // true even if the first returned false.
  if (std::exchange(ended_, true)) return true;
  return registry_.EndTransaction(false);
}

}  // namespace kelvaro::store
