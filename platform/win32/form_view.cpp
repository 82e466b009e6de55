#include "platform/win32/form_view.h"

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

// The class has no icon: each window gets its host's (WM_SETICON), which may be gone
// before the class is.
void RegisterClassOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its FormView
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
}

}  // namespace

namespace {

ui::Key KeyOf(WPARAM vk) {
  switch (vk) {
    case VK_SPACE:
      return ui::Key::Space;
    case VK_RETURN:
      return ui::Key::Enter;
    case VK_TAB:
      return GetKeyState(VK_SHIFT) < 0 ? ui::Key::BackTab : ui::Key::Tab;
    case VK_ESCAPE:
      return ui::Key::Escape;
    default:
      return ui::Key::Other;
  }
}

}  // namespace

FormView::FormView(ui::Form& form, PictureCache& pictures, Fonts& fonts, const ProgramIcons& icons)
    : session_(form, *this, Sink()), pictures_(pictures), fonts_(fonts), buffer_(fonts) {
  RegisterClassOnce();
  buffer_.SetDpi(SystemDpi());
  const Scale& scale = buffer_.scale();
  const int cw = scale.Px(form.ClientWidth()), ch = scale.Px(form.ClientHeight());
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
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, LONG_PTR(&FormView::Proc));
  if (icons.big) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, LPARAM(icons.big));
  if (icons.little) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, LPARAM(icons.little));
  timers_ = std::make_unique<TimerBridge>(form, hwnd_, kTickMessage);
  session_.Drive(*timers_);
  // The monitor the window opened on may have a DPI of its own.
  buffer_.SetDpi(WindowDpi(hwnd_));
  session_.SyncWindow();
  timers_->Sync();
  // Nothing is painted before the load handler has placed the elements (the session's
  // first look takes the whole window): what it folds away is never decoded.
}

FormView::~FormView() {
  timers_.reset();  // no tick may be posted to a window that is gone
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

// The frame as the window has it now (its DPI's, whatever the headers know of
// it); before there is a window, the system's.
SIZE FormView::OuterFor(int clientWidth, int clientHeight) const {
  RECT r{0, 0, clientWidth, clientHeight};
  RECT outer{}, client{};
  if (hwnd_ && GetWindowRect(hwnd_, &outer) && GetClientRect(hwnd_, &client))
    return {clientWidth + (outer.right - outer.left) - client.right,
            clientHeight + (outer.bottom - outer.top) - client.bottom};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

// Everything is drawn anew for the new DPI; the layout stays as it was.
void FormView::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == Dpi()) return;
  buffer_.SetDpi(dpi);
  session_.ForgetDamage();
  Damaged(session_.TakeDamage());
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FormView::Apply(const platform::WindowChange& change) {
  const Scale& scale = buffer_.scale();
  const int cw = scale.Px(change.clientWidth), ch = scale.Px(change.clientHeight);
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.right != cw || client.bottom != ch) {
    const SIZE outer = OuterFor(cw, ch);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const std::wstring caption = Wide(change.caption);
  wchar_t current[512];
  const int n = GetWindowTextW(hwnd_, current, int(std::size(current)));
  if (caption != std::wstring_view(current, std::size_t(n))) SetWindowTextW(hwnd_, caption.c_str());
  if (change.moved)
    SetWindowPos(hwnd_, nullptr, scale.Px(change.left), scale.Px(change.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (change.state)
    ShowWindow(hwnd_, *change.state == ui::WindowState::Minimized   ? SW_MINIMIZE
                      : *change.state == ui::WindowState::Maximized ? SW_MAXIMIZE
                                                                    : SW_SHOWNORMAL);
}

void FormView::Show() {
  if (Visible()) return;
  const ui::WindowState state = form().State;
  ShowWindow(hwnd_, state == ui::WindowState::Minimized   ? SW_SHOWMINIMIZED
                    : state == ui::WindowState::Maximized ? SW_SHOWMAXIMIZED
                                                          : SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  UpdateWindow(hwnd_);
}

// The back buffer follows the model at once; the screen gets the changed
// rectangles at the next WM_PAINT (or now, from RepaintNow).
void FormView::Damaged(const platform::Damage::Area& area) {
  Surface& surface = buffer_.surface();
  const Scale& scale = buffer_.scale();
  const platform::PxRect client{0, 0, scale.Px(form().ClientWidth()), scale.Px(form().ClientHeight())};
  if (surface.width() != client.w || surface.height() != client.h) surface.Resize(client.w, client.h);
  for (const platform::PxRect& damaged : area.rects) {
    const platform::PxRect r = area.everything ? client : scale.Cover(damaged).Intersected(client);
    PaintWindow(buffer_, form(), pictures_, hwnd_, r);
    const RECT rc{r.x, r.y, r.x + r.w, r.y + r.h};
    InvalidateRect(hwnd_, &rc, FALSE);
  }
  pictures_.Keep(form(), scale);
}

std::vector<std::uint32_t> FormView::Render() {
  BackBuffer buffer(fonts_);
  buffer.SetDpi(Dpi());
  const Scale& scale = buffer.scale();
  const platform::PxRect client{0, 0, scale.Px(form().ClientWidth()), scale.Px(form().ClientHeight())};
  buffer.surface().Resize(client.w, client.h);
  PaintWindow(buffer, form(), pictures_, hwnd_, client);
  const std::uint32_t* p = buffer.surface().pixels();
  return {p, p + std::size_t(client.w) * std::size_t(client.h)};
}

void FormView::Present(HDC dc, const RECT& r) {
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer_.dc(), r.left, r.top, SRCCOPY);
  ++frames_;
  session_.Write(platform::Log::Paint, "frame " + std::to_string(session_.TakenRevision()));
}

void FormView::RepaintNow() {
  session_.SyncWindow();
  Damaged(session_.TakeDamage());
  RECT update{};
  if (!GetUpdateRect(hwnd_, &update, FALSE)) return;
  ValidateRect(hwnd_, &update);
  HDC dc = GetDC(hwnd_);
  Present(dc, update);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
}

void FormView::CancelComposition() {
  if (HIMC context = ImmGetContext(hwnd_)) {
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ImmReleaseContext(hwnd_, context);
  }
}

// A key an input method took: the key it was (as the input method says, else as the
// keyboard's scan code says), typed as its character.
void FormView::TypeTakenKey(LPARAM l) {
  CancelComposition();
  UINT vk = ImmGetVirtualKey(hwnd_);
  const UINT scan = UINT(l >> 16) & 0xFF;
  if (vk == 0 || vk == VK_PROCESSKEY) vk = MapVirtualKeyW(scan, 1 /* MAPVK_VSC_TO_VK */);
  if (vk == 0) return;
  session_.KeyDown(KeyOf(vk), (l & (LPARAM(1) << 30)) != 0);
  BYTE keys[256]{};
  GetKeyboardState(keys);
  wchar_t units[4]{};
  const int n = ToUnicode(vk, scan, keys, units, int(std::size(units)), 0);
  for (int i = 0; i < n; ++i)
    if (const char32_t code = typed_.Take(char16_t(units[i]))) session_.Character(code);
}

LRESULT CALLBACK FormView::Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<FormView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->Handle(message, w, l) : DefWindowProcW(hwnd, message, w, l);
}

LRESULT FormView::Handle(UINT message, WPARAM w, LPARAM l) {
  const Scale& scale = buffer_.scale();
  switch (message) {
    case kTickMessage:
      if (ui::Timer* t = timers_->Take(w, l)) session_.Tick(*t);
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
      session_.SyncWindow();  // the client exactly as large as the layout at this DPI
      return 0;
    }
    case WM_SIZE:
      timers_->SetMinimised(w == SIZE_MINIMIZED);
      return DefWindowProcW(hwnd_, message, w, l);
    // The tall ending window reaches beyond the screen, as designed.
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      info->ptMaxTrackSize = {32000, 32000};
      info->ptMaxSize = {32000, 32000};
      return 0;
    }
    // The pointer is ours from press to release, also beyond the window.
    case WM_LBUTTONDOWN:
      SetCapture(hwnd_);
      session_.PointerDown(scale.Twips(GET_X_LPARAM(l)), scale.Twips(GET_Y_LPARAM(l)));
      return 0;
    case WM_MOUSEMOVE:
      session_.PointerMove(scale.Twips(GET_X_LPARAM(l)), scale.Twips(GET_Y_LPARAM(l)));
      return 0;
    case WM_LBUTTONUP:
      releasing_ = true;
      if (GetCapture() == hwnd_) ReleaseCapture();
      releasing_ = false;
      session_.PointerUp(scale.Twips(GET_X_LPARAM(l)), scale.Twips(GET_Y_LPARAM(l)));
      return 0;
    case WM_CAPTURECHANGED:
      if (!releasing_ && HWND(l) != hwnd_) session_.PointerLost();
      return 0;
    // Bit 30: the key was already down, so this is the keyboard's auto-repeat.
    case WM_KEYDOWN:
      if (w == VK_PROCESSKEY) {
        TypeTakenKey(l);
        return 0;
      }
      session_.KeyDown(KeyOf(w), (l & (LPARAM(1) << 30)) != 0);
      return 0;
    // The window has no input context, yet some input methods compose in it all the
    // same: the composition is cancelled, nothing of it reaches the game, and the keys
    // it took come as VK_PROCESSKEY (above).
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
      CancelComposition();
      return 0;
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_CHAR:
      return 0;
    case WM_KEYUP:
      session_.KeyUp(KeyOf(w));
      return 0;
    case WM_KILLFOCUS:
      session_.FocusLost();
      return DefWindowProcW(hwnd_, message, w, l);
    // Latin-1 characters are their 8-bit codes; others keep their code point,
    // which no 8-bit code matches.
    case WM_CHAR:
      if (const char32_t code = typed_.Take(char16_t(w))) session_.Character(code);
      return 0;
    case WM_CLOSE:
      session_.Close();
      return 0;
    // Logging off or shutting down, also while a box holds the window
    // disabled: the program ends as its close ends it. The ranking needs
    // nothing from the way out: each write is whole on its own.
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (w) {
        LogLine(Log::Box, "session ends");
        session_.Close();
      }
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, w, l);
  }
}

}  // namespace kelvaro::win32
