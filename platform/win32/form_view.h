#pragma once
// The game window on screen: one top-level window without child windows that
// paints a ui::Form through a back buffer. It only translates: the window's
// messages into the session's neutral events, and the session's requests
// into Win32 calls. Keyboard focus among the buttons is the model's
// business; this window only holds the system's focus so that every key
// reaches it.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/session.h"
#include "platform/win32/back_buffer.h"
#include "platform/win32/fonts.h"
#include "platform/win32/pictures.h"
#include "platform/win32/timers.h"
#include "text/utf8.h"
#include "ui/form.h"

namespace kelvaro::win32 {

struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};

// The window's icon at the system's large and small sizes. An icon made here from the
// window model's picture is this program's and goes with it; the resources' icons are
// the system's shared ones and are never destroyed.
struct ProgramIcons {
  HICON big = nullptr;
  HICON little = nullptr;  // not "small": a macro of the RPC headers
  std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer> made;
};

class FormView final : private platform::View {
 public:
  FormView(ui::Form& form, PictureCache& pictures, Fonts& fonts, const ProgramIcons& icons);
  ~FormView() override;
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  HWND hwnd() const { return hwnd_; }
  ui::Form& form() const { return session_.form(); }
  platform::Session& session() { return session_; }
  bool Closing() const { return session_.Closing(); }

  // Paints now, from inside a handler that does not return for a while.
  void RepaintNow();
  // Brings window and picture up to date in the middle of a handler; the
  // screen gets it at the next WM_PAINT (a box's message loop handles that).
  void Refresh() { session_.Refresh(); }
  void Show() override;
  bool Visible() const { return IsWindowVisible(hwnd_) != FALSE; }
  // The back buffer, up to date with the model after the last event.
  const Surface& Screen() const { return buffer_.surface(); }
  // The client area as a full paint of the model now would draw it.
  std::vector<std::uint32_t> Render();
  // The DPI the window is drawn for: its monitor's, following WM_DPICHANGED.
  int Dpi() const { return buffer_.scale().dpi; }
  bool TimerRunning(const ui::Timer& t) const { return timers_->Running(t); }
  int FramesPainted() const { return frames_; }

 private:
  bool Shown() const override { return Visible(); }
  void CancelComposition();
  void TypeTakenKey(LPARAM l);
  void Apply(const platform::WindowChange& change) override;
  void Damaged(const platform::Damage::Area& area) override;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Present(HDC dc, const RECT& r);
  SIZE OuterFor(int clientWidth, int clientHeight) const;
  void SetDpi(int dpi);

  platform::Session session_;
  PictureCache& pictures_;
  Fonts& fonts_;
  mutable BackBuffer buffer_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<TimerBridge> timers_;
  int frames_ = 0;
  bool releasing_ = false;   // our own ReleaseCapture, not a lost press
  text::Utf16Joiner typed_;  // a character beyond 16 bits comes as two WM_CHARs
};

}  // namespace kelvaro::win32
