#include "platform/qt/early_start.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

namespace kelvaro::qt {

namespace {

// The work gives way to the main thread, which is on its way to the first
// frame too. On Linux a thread's nice value is its own.
void GiveWay() { setpriority(PRIO_PROCESS, 0, 10); }

std::future<void>& FontconfigReady() {
  static std::future<void> ready;
  return ready;
}

}  // namespace

std::future<std::unique_ptr<store::Registry>> OpenStoreEarly() {
  return std::async(std::launch::async, [] {
    GiveWay();
    return std::make_unique<store::Registry>(store::Registry::DefaultPath());
  });
}

// Qt's font database asks fontconfig for its current configuration, which is
// then the one loaded here.
void StartFontconfigEarly() {
  if (FontconfigReady().valid()) return;
  FontconfigReady() = std::async(std::launch::async, [] {
    GiveWay();
    FcInit();
  });
}

void AwaitFontconfig() {
  if (FontconfigReady().valid()) FontconfigReady().get();
}

}  // namespace kelvaro::qt
