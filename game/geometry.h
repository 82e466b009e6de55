#pragma once
// Where the game moves the window and its elements, in twips. The window
// tables say where everything starts; these are the places it is sent later.
namespace kelvaro::game {

// The window at rest, outer size.
inline constexpr int kWindowWidth = 7200;
inline constexpr int kWindowHeight = 5115;

// The ending's pages (journey1 to journey3, reward) are this tall.
inline constexpr int kPageHeight = 11400;
// Below every window, even the tall one of the ending: a page parked here is
// out of sight until it scrolls up.
inline constexpr int kBelowTheWindow = 12000;
// Just beyond the window's right edge.
inline constexpr int kRightOfTheWindow = 7200;

// A screen this many pixels wide gets its own placement of the window.
inline constexpr int kSmallScreenWidth = 800;

}  // namespace kelvaro::game
