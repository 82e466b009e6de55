#include "platform/win32/form_window.h"

#include <imm.h>
#include <windowsx.h>

#include "platform/win32/log.h"
#include "platform/win32/painter.h"
#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

constexpr wchar_t kClass[] = L"KelvaroForm";
constexpr UINT kTickMessage = WM_APP + 1;
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, which older headers lack
// A fixed window: a caption, the system menu and minimising, no resizing.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;

void RegisterClassOnce(const ProgramIcons& icons) {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its FormWindow
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = icons.big;
  wc.hIconSm = icons.little;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
}

}  // namespace

FormWindow::FormWindow(ui::Form& form, PictureCache& pictures, Fonts& fonts, const ProgramIcons& icons)
    : form_(form), pictures_(pictures), fonts_(fonts), canvas_(fonts) {
  RegisterClassOnce(icons);
  canvas_.SetDpi(SystemDpi());
  const Scale& scale = canvas_.scale();
  const int cw = scale.Px(form_.ClientWidth()), ch = scale.Px(form_.ClientHeight());
  const SIZE outer = OuterFor(cw, ch);
  // Until the game places the window, it sits in the middle of the screen.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = (work.left + work.right) / 2 - outer.cx / 2, y = (work.top + work.bottom) / 2 - outer.cy / 2;
  hwnd_ = CreateWindowExW(kExStyle, kClass, L"", kStyle, x, y, outer.cx, outer.cy, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  // Keys, not input-method text: with no input context, a player's Pinyin left on in
  // Chinese mode hands the game its letters instead of composing them. The name box's
  // edit keeps the default context, so Chinese names are typed as usual.
  ImmAssociateContextEx(hwnd_, nullptr, 0);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, LONG_PTR(&FormWindow::Proc));
  if (icons.big) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, LPARAM(icons.big));
  if (icons.little) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icons.little));
  timers_ = std::make_unique<TimerBridge>(form_, hwnd_, kTickMessage);
  // The monitor the window opened on may have a DPI of its own.
  canvas_.SetDpi(WindowDpi(hwnd_));
  SyncWindow();
  timers_->Sync();
  Paint();
}

FormWindow::~FormWindow() {
  timers_.reset();  // no tick may be posted to a window that is gone
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

// The frame as the window has it now (its DPI's, whatever the headers know of
// it); before there is a window, the system's.
SIZE FormWindow::OuterFor(int clientWidth, int clientHeight) const {
  RECT r{0, 0, clientWidth, clientHeight};
  RECT outer{}, client{};
  if (hwnd_ && GetWindowRect(hwnd_, &outer) && GetClientRect(hwnd_, &client))
    return {clientWidth + (outer.right - outer.left) - client.right,
            clientHeight + (outer.bottom - outer.top) - client.bottom};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

// Everything is drawn anew for the new DPI; the layout stays as it was.
void FormWindow::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == Dpi()) return;
  canvas_.SetDpi(dpi);
  damage_ = host::Damage{};
  Paint();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FormWindow::Deliver(const std::function<void()>& event) {
  if (closing_) return;
  event();
  if (closing_) return;
  timers_->Sync();
  SyncWindow();
  if (form_.revision() != taken_) Paint();
  if (LogEnabled(Log::Text)) LogCaptions();
}

// Scripts cannot read the screen, so they are told what the labels now say.
void FormWindow::LogCaptions() {
  for (const ui::Element* e : form_.PaintOrder()) {
    if (e->kind() != ui::Kind::Label) continue;
    std::string& shown = captions_[e];
    if (shown == e->Caption.get()) continue;
    shown = e->Caption.get();
    LogLine(Log::Text, "text " + e->Name() + " = " + shown + Stamp());
  }
}

void FormWindow::Type(int code) {
  Deliver([&] {
    LogLine(Log::Key, "key " + std::to_string(code) + Stamp());
    form_.KeyPress(code);
  });
}

void FormWindow::SyncWindow() {
  const Scale& scale = canvas_.scale();
  const int cw = scale.Px(form_.ClientWidth()), ch = scale.Px(form_.ClientHeight());
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right != cw || client.bottom != ch) {
    const SIZE outer = OuterFor(cw, ch);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const std::wstring caption = Wide(form_.Caption.get());
  wchar_t current[512];
  const int n = GetWindowTextW(hwnd_, current, int(std::size(current)));
  if (caption != std::wstring_view(current, std::size_t(n))) SetWindowTextW(hwnd_, caption.c_str());
  if (form_.placement() != placement_) {
    placement_ = form_.placement();
    SetWindowPos(hwnd_, nullptr, scale.Px(form_.Left), scale.Px(form_.Top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (form_.State != state_) {
    state_ = form_.State;
    if (Visible()) {
      switch (state_) {
        case ui::WindowState::Normal: ShowWindow(hwnd_, SW_SHOWNORMAL); break;
        case ui::WindowState::Minimized: ShowWindow(hwnd_, SW_MINIMIZE); break;
        case ui::WindowState::Maximized: ShowWindow(hwnd_, SW_MAXIMIZE); break;
      }
    }
  }
}

void FormWindow::Show() {
  if (Visible()) return;
  ShowWindow(hwnd_, state_ == ui::WindowState::Minimized   ? SW_SHOWMINIMIZED
                    : state_ == ui::WindowState::Maximized ? SW_SHOWMAXIMIZED
                                                           : SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  UpdateWindow(hwnd_);
}

// The back buffer follows the model at once; the screen gets the changed
// rectangles at the next WM_PAINT (or now, from RepaintNow).
void FormWindow::Paint() {
  taken_ = form_.revision();
  const host::Damage::Area area = damage_.Take(form_);
  Surface& surface = canvas_.surface();
  const Scale& scale = canvas_.scale();
  const host::PxRect client{0, 0, scale.Px(form_.ClientWidth()), scale.Px(form_.ClientHeight())};
  if (surface.width() != client.w || surface.height() != client.h) surface.Resize(client.w, client.h);
  for (const host::PxRect& damaged : area.rects) {
    const host::PxRect r = area.everything ? client : scale.Cover(damaged).Intersected(client);
    PaintWindow(canvas_, form_, pictures_, hwnd_, r);
    const RECT rc{r.x, r.y, r.x + r.w, r.y + r.h};
    InvalidateRect(hwnd_, &rc, FALSE);
  }
}

std::vector<std::uint32_t> FormWindow::Render() {
  Canvas canvas(fonts_);
  canvas.SetDpi(Dpi());
  const Scale& scale = canvas.scale();
  const host::PxRect client{0, 0, scale.Px(form_.ClientWidth()), scale.Px(form_.ClientHeight())};
  canvas.surface().Resize(client.w, client.h);
  PaintWindow(canvas, form_, pictures_, hwnd_, client);
  const std::uint32_t* p = canvas.surface().pixels();
  return {p, p + std::size_t(client.w) * std::size_t(client.h)};
}

void FormWindow::Present(HDC dc, const RECT& r) {
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, canvas_.dc(), r.left, r.top, SRCCOPY);
  ++frames_;
  LogLine(Log::Paint, "frame " + std::to_string(taken_) + Stamp());
}

void FormWindow::Refresh() {
  SyncWindow();
  if (form_.revision() != taken_) Paint();
}

void FormWindow::RepaintNow() {
  SyncWindow();
  Paint();
  RECT update{};
  if (!GetUpdateRect(hwnd_, &update, FALSE)) return;
  ValidateRect(hwnd_, &update);
  HDC dc = GetDC(hwnd_);
  Present(dc, update);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Handle(message, w, l) : DefWindowProcW(hwnd, message, w, l);
}

LRESULT FormWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case kTickMessage:
      if (ui::Timer* t = timers_->Take(w, l)) {
        Deliver([&] {
          LogLine(Log::Tick, "tick " + t->Name() + Stamp());
          form_.Tick(*t);
        });
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      if (!IsRectEmpty(&ps.rcPaint)) Present(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    // Moved to a monitor of another DPI, or the display's scaling changed:
    // the suggested rectangle keeps the window where the player sees it.
    case kDpiChanged: {
      const RECT* suggested = reinterpret_cast<const RECT*>(l);
      SetDpi(int(HIWORD(w)));
      if (suggested)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      SyncWindow();  // the client exactly as large as the layout at this DPI
      return 0;
    }
    // The tall ending window reaches beyond the screen, as designed.
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      info->ptMaxTrackSize = {32000, 32000};
      info->ptMaxSize = {32000, 32000};
      return 0;
    }
    // The game's click comes with the release, where the press was, as long
    // as the pointer is still over the window.
    case WM_LBUTTONDOWN:
      pressed_ = true;
      pressAt_ = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      SetCapture(hwnd_);
      return 0;
    case WM_LBUTTONUP: {
      const bool pressed = pressed_;
      pressed_ = false;
      if (GetCapture() == hwnd_) ReleaseCapture();
      if (!pressed) return 0;
      RECT client;
      GetClientRect(hwnd_, &client);
      const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      if (inputBlocked_ || !PtInRect(&client, at)) return 0;
      const int x = canvas_.scale().Twips(pressAt_.x), y = canvas_.scale().Twips(pressAt_.y);
      Deliver([&] {
        LogLine(Log::Click, "click " + std::to_string(x) + " " + std::to_string(y) + Stamp());
        form_.ClickAt(x, y);
      });
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (HWND(l) != hwnd_) pressed_ = false;
      return 0;
    // One character at a time, Latin-1 characters with their 8-bit code; a
    // character beyond Latin-1 keeps its code point, which no 8-bit code
    // matches. A character beyond 16 bits comes as two halves.
    case WM_CHAR: {
      const wchar_t c = wchar_t(w);
      if (c >= 0xD800 && c <= 0xDBFF) {
        highSurrogate_ = c;
        return 0;
      }
      int code = int(c);
      if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!highSurrogate_) return 0;
        code = 0x10000 + ((int(highSurrogate_) - 0xD800) << 10) + (int(c) - 0xDC00);
      }
      highSurrogate_ = 0;
      if (code != 0 && !inputBlocked_) Type(code);
      return 0;
    }
    case WM_CLOSE:
      if (!closing_) {
        closing_ = true;
        timers_->StopAll();
        if (onClose_) onClose_();
      }
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, w, l);
  }
}

}  // namespace kelvaro::win32
