#pragma once
// Start-up work that needs neither Qt nor the display, begun before the
// QApplication exists so that it runs while Qt connects to the X server
// instead of on the way to the first frame.
#include <future>
#include <memory>

#include "store/registry.h"

namespace kelvaro::qt {

// Opens the store at its usual place on a thread of its own; the first frame
// shows values read from it.
std::future<std::unique_ptr<store::Registry>> OpenStoreEarly();

// Reads fontconfig's configuration and font caches on a thread of its own,
// which Qt's first font would otherwise do in the middle of the first paint.
void StartFontconfigEarly();
// Returns once that is done, at once if it was never begun. QtHost::Run calls
// it before the first paint, so that Qt does not set fontconfig up a second
// time alongside.
void AwaitFontconfig();

}  // namespace kelvaro::qt
