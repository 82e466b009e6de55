#pragma once
// The game window on screen: one top-level window without child windows that
// paints a ui::Form through a back buffer and feeds it clicks, typed
// characters and timer ticks. Keyboard focus among the buttons is the
// model's business; this window only holds the system's focus so that every
// key reaches it.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/damage.h"
#include "platform/win32/canvas.h"
#include "platform/win32/fonts.h"
#include "platform/win32/pictures.h"
#include "platform/win32/timers.h"
#include "ui/form.h"

namespace kelvaro::win32 {

// The window's icon at the system's large and small sizes.
struct ProgramIcons {
  HICON big = nullptr;
  HICON little = nullptr;  // not "small": a macro of the RPC headers
};

class FormWindow {
 public:
  FormWindow(ui::Form& form, PictureCache& pictures, Fonts& fonts, const ProgramIcons& icons);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  ui::Form& form() const { return form_; }

  // Runs one event of the game, then brings timers, window and picture up to
  // date with whatever the handler changed.
  void Deliver(const std::function<void()>& event);
  // A typed character as the game sees it (codes above 255: no 8-bit code).
  void Type(int code);
  // Applies the model's caption, size, position and state to the window.
  void SyncWindow();
  // Paints now, from inside a handler that does not return for a while.
  void RepaintNow();
  // Brings window and picture up to date in the middle of a handler; the
  // screen gets it at the next WM_PAINT (a box's message loop handles that).
  void Refresh();
  void Show();
  bool Visible() const { return IsWindowVisible(hwnd_) != FALSE; }
  // The back buffer, up to date with the model after the last event.
  const Surface& Screen() const { return canvas_.surface(); }
  // The client area as a full paint of the model now would draw it.
  std::vector<std::uint32_t> Render();
  // The DPI the window is drawn for: its monitor's, following WM_DPICHANGED.
  int Dpi() const { return canvas_.scale().dpi; }
  bool TimerRunning(const ui::Timer& t) const { return timers_->Running(t); }
  int FramesPainted() const { return frames_; }

  // While a box is open the game window takes no clicks or keys.
  void SetInputBlocked(bool blocked) { inputBlocked_ = blocked; }
  // Called when the player closes the window; from then on nothing is delivered.
  void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
  bool Closing() const { return closing_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Paint();  // takes the damage and paints it into the back buffer
  void Present(HDC dc, const RECT& r);
  void LogCaptions();
  SIZE OuterFor(int clientWidth, int clientHeight) const;
  void SetDpi(int dpi);

  ui::Form& form_;
  PictureCache& pictures_;
  Fonts& fonts_;
  mutable Canvas canvas_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<TimerBridge> timers_;
  host::Damage damage_;
  std::uint64_t taken_ = 0;  // revision of the last damage taken
  int frames_ = 0;
  std::uint64_t placement_ = 0;
  ui::WindowState state_ = ui::WindowState::Normal;
  bool pressed_ = false;
  POINT pressAt_{};
  wchar_t highSurrogate_ = 0;
  bool inputBlocked_ = false;
  bool closing_ = false;
  std::function<void()> onClose_;
  std::unordered_map<const ui::Element*, std::string> captions_;  // as last logged
};

}  // namespace kelvaro::win32
