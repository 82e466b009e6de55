#include "platform/qt/bell.h"

#include <canberra.h>

namespace kelvaro::qt {

Bell::~Bell() {
  if (context_) ca_context_destroy(context_);
}

// The context is opened on the first wrong key, not at start, so a machine
// without sound costs nothing until then; after a failure it is not retried.
bool Bell::Ring() {
  if (unavailable_) return false;
  if (!context_) {
    if (ca_context_create(&context_) != CA_SUCCESS) {
      context_ = nullptr;
      unavailable_ = true;
      return false;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Kelvaro", nullptr);
  }
  const int rc = ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                 "Wrong key", nullptr);
  if (rc != CA_SUCCESS) {
    ca_context_destroy(context_);
    context_ = nullptr;
    unavailable_ = true;
    return false;
  }
  return true;
}

}  // namespace kelvaro::qt
