#pragma once
// Pushes what has been painted out to the display server without handling
// any event, for handlers that paint and then block.
namespace kelvaro::qt {

void FlushDisplay();

}  // namespace kelvaro::qt
