// The parts of Registry that every backend shares.
#include <exception>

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

Registry::Transaction::Transaction(Registry& registry)
    : registry_(registry), uncaughtAtStart_(std::uncaught_exceptions()) {
  registry_.BeginTransaction();
}

Registry::Transaction::~Transaction() { registry_.EndTransaction(std::uncaught_exceptions() > uncaughtAtStart_); }

}  // namespace kelvaro::store
