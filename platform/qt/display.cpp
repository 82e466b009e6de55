#include "platform/qt/display.h"

#include <xcb/xcb.h>

#include <QGuiApplication>

namespace kelvaro::qt {

// A synchronous repaint leaves its image in the xcb output buffer; without a
// flush it would reach the X server only once the event loop runs again,
// which a blocking handler does not let happen. Other platforms draw directly.
void FlushDisplay() {
  if (!qGuiApp) return;
  // The offscreen platform answers for X11 too, without a connection.
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    if (xcb_connection_t* connection = x11->connection()) xcb_flush(connection);
}

}  // namespace kelvaro::qt
