// The game's modal boxes: the system's message box and a name prompt. Each
// disables the game window while it is open, as Windows' own boxes do: a
// click on the game window cannot take the activation from the box and lose
// its Enter. The game's timers keep ticking by the rules of ui::Form. When
// the session ends (log off, shut down) during a box, the window ends the
// program as its close does: the boxes give up and the loops run out.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/win32/box_place.h"
#include "platform/win32/box_words.h"
#include "platform/win32/log.h"
#include "platform/win32/scale.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_host.h"
#include "ui/fonts.h"

namespace kelvaro::win32 {

namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;

thread_local Win32Host* boxHost = nullptr;
thread_local HHOOK boxHook = nullptr;
std::atomic<int> hooksHeld{0};

}  // namespace

// Marks the game window as blocked while a box is open, and learns the box's
// window when it is activated (the message box makes its own).
struct BoxScope {
  BoxScope(Win32Host& host, const char* kind, const std::string& title) : host_(host) {
    LogLine(Log::Box, std::string("box ") + kind + " " + title);
    host_.openBoxes_.push_back(nullptr);
    // What the handler changed before the box (the countdown's last "0") is
    // on screen while the box is open.
    host_.view_->Refresh();
    host_.view_->session().SetInputBlocked(true);
    // One hook for the outermost box serves the boxes opened inside it too.
    boxHost = &host_;
    if (!boxHook) {
      boxHook = SetWindowsHookExW(WH_CBT, &BoxScope::Hook, nullptr, GetCurrentThreadId());
      if (boxHook) ++hooksHeld;
      ownsHook_ = boxHook != nullptr;
    }
  }
  ~BoxScope() {
    if (ownsHook_) {
      UnhookWindowsHookEx(boxHook);
      --hooksHeld;
      boxHook = nullptr;
      boxHost = nullptr;
    }
    host_.openBoxes_.pop_back();
    FormView* view = host_.view_.get();
    if (view && !view->Closing()) {
      view->session().SetInputBlocked(!host_.openBoxes_.empty());
      // The box enabled its owner on the way out; the outermost box's end
      // makes sure of it, whatever ended the box.
      if (host_.openBoxes_.empty()) EnableWindow(view->hwnd(), TRUE);
      if (view->Visible() && host_.openBoxes_.empty()) SetForegroundWindow(view->hwnd());
    }
  }
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE && boxHost && !boxHost->openBoxes_.empty() && !boxHost->openBoxes_.back())
      boxHost->BoxOpened(HWND(w));
    return CallNextHookEx(nullptr, code, w, l);
  }
  Win32Host& host_;
  bool ownsHook_ = false;
};

int Win32Host::BoxHooksHeld() { return hooksHeld.load(); }

void Win32Host::BoxOpened(HWND box) { openBoxes_.back() = box; }

void Win32Host::MsgBox(const std::string& text, const std::string& title, int style) {
  if (Closing() || !view_) return;
  const UINT icon = style == kInformation ? MB_ICONINFORMATION : style == kQuestion ? MB_ICONQUESTION : 0;
  BoxScope scope(*this, "message", title);
  MessageBoxW(view_->hwnd(), Lines(text).c_str(), Wide(title).c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

namespace {

// A dialog template in memory: the prompt, the text field, OK and Cancel.
// Sizes are set in pixels when the dialog starts, from the prompt's text.
class Template {
 public:
  Template() {
    DLGTEMPLATE t{};
    t.style = DS_MODALFRAME | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cdit = 4;
    t.cx = 200;
    t.cy = 80;
    Put(t);
    Word(0);  // no menu
    Word(0);  // the dialog class
    Word(0);  // the title is set later
    Item(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, kPromptId, 0x0082);
    Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kEditId, 0x0081);
    Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 0x0080, L"OK");
    Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, 0x0080, L"Cancel");
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  template <class T>
  void Put(const T& v) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof v);
    std::memcpy(bytes_.data() + at, &v, sizeof v);
  }
  void Word(WORD w) { Put(w); }
  void Align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  void Item(DWORD style, WORD id, WORD cls, const wchar_t* text = L"") {
    Align();
    DLGITEMTEMPLATE item{};
    item.style = style;
    item.cx = 10;
    item.cy = 10;
    item.id = id;
    Put(item);
    Word(0xFFFF);
    Word(cls);
    for (const wchar_t* c = text; *c; ++c) Word(WORD(*c));
    Word(0);
    Word(0);  // no creation data
  }
  std::vector<unsigned char> bytes_;
};

struct PromptState {
  std::wstring prompt, title, answer;
  Fonts& fonts;
  Scale scale;  // the monitor's: the prompt is as large as the game's own text
  HFONT Font() const { return fonts.Chain(ui::design::kDefault, scale.dpi).front(); }
};

// The box's frame around a client area, at the DPI it is shown at.
RECT Framed(HWND dialog, int width, int height, int dpi) {
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  RECT outer{0, 0, width, height};
  const DWORD style = DWORD(GetWindowLongW(dialog, GWL_STYLE)), exStyle = DWORD(GetWindowLongW(dialog, GWL_EXSTYLE));
  if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, exStyle, UINT(dpi)))
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  return outer;
}

// The owner's window and the work area of the monitor it is on.
void OwnerAndWork(HWND dialog, RECT& owner, RECT& work) {
  HWND parent = GetWindow(dialog, GW_OWNER);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromWindow(parent ? parent : dialog, MONITOR_DEFAULTTONEAREST), &info)) {
    work = info.rcWork;
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  }
  if (!parent || !GetWindowRect(parent, &owner)) owner = work;
}

void LayOut(HWND dialog, const PromptState& s) {
  for (int id : {kPromptId, kEditId, int(IDOK), int(IDCANCEL)})
    SendDlgItemMessageW(dialog, id, WM_SETFONT, WPARAM(s.Font()), FALSE);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, s.Font());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const Scale& k = s.scale;
  RECT text{0, 0, k.Of(340), 0};
  DrawTextW(dc, s.prompt.c_str(), int(s.prompt.size()), &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);

  const int margin = k.Of(12), gap = k.Of(8), lineH = tm.tmHeight + tm.tmExternalLeading;
  const int width = std::max<int>(k.Of(360), text.right + 2 * margin);
  const int promptH = std::max<int>(lineH, text.bottom);
  const int editH = lineH + k.Of(8), buttonW = k.Of(80), buttonH = std::max(lineH + k.Of(10), k.Of(26));
  int y = margin;
  MoveWindow(GetDlgItem(dialog, kPromptId), margin, y, width - 2 * margin, promptH, FALSE);
  y += promptH + gap;
  MoveWindow(GetDlgItem(dialog, kEditId), margin, y, width - 2 * margin, editH, FALSE);
  y += editH + gap + k.Of(4);
  MoveWindow(GetDlgItem(dialog, IDOK), width - margin - 2 * buttonW - gap, y, buttonW, buttonH, FALSE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), width - margin - buttonW, y, buttonW, buttonH, FALSE);
  y += buttonH + margin;

  const RECT outer = Framed(dialog, width, y, k.dpi);
  RECT owner{}, work{};
  OwnerAndWork(dialog, owner, work);
  const auto px = [](const RECT& r) { return PxRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
  const PxRect placed = PlaceBox(px(owner), px(work), outer.right - outer.left, outer.bottom - outer.top);
  SetWindowPos(dialog, HWND_TOPMOST, placed.x, placed.y, placed.w, placed.h, SWP_NOACTIVATE);
}

// Laid out by LayOut alone: the system's own rescaling of a dialog on a DPI change
// (Windows 10 on) would undo it and the box's face.
void KeepFromRescaling(HWND dialog) {
  using BehaviourFn = BOOL(WINAPI*)(HWND, int, int);
  static const auto setBehaviour = reinterpret_cast<BehaviourFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
  constexpr int kDisableAll = 1;  // DDC_DISABLE_ALL
  if (setBehaviour) setBehaviour(dialog, kDisableAll, kDisableAll);
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* s = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      s = reinterpret_cast<PromptState*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, LONG_PTR(s));
      SetWindowTextW(dialog, s->title.c_str());
      SetDlgItemTextW(dialog, kPromptId, s->prompt.c_str());
      SetDlgItemTextW(dialog, IDOK, BoxButtonWord(IDOK).c_str());
      SetDlgItemTextW(dialog, IDCANCEL, BoxButtonWord(IDCANCEL).c_str());
      KeepFromRescaling(dialog);
      LayOut(dialog, *s);
      SetFocus(GetDlgItem(dialog, kEditId));
      return FALSE;  // the focus is set
    }
    // Moved to a monitor of another DPI: laid out afresh for it, where it now is.
    case 0x02E0:  // WM_DPICHANGED
      if (!s) return FALSE;
      s->scale.dpi = int(HIWORD(w));
      LayOut(dialog, *s);
      InvalidateRect(dialog, nullptr, TRUE);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) {
        HWND edit = GetDlgItem(dialog, kEditId);
        std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
        s->answer = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::string Win32Host::InputBox(const std::string& prompt, const std::string& title) {
  if (Closing() || !view_) return {};
  static const Template dialog;
  PromptState state{Lines(prompt), Wide(title), {}, fonts_, Scale{WindowDpi(view_->hwnd())}};
  BoxScope scope(*this, "input", title);
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), view_->hwnd(), &PromptProc, LPARAM(&state));
  if (result != IDOK || Closing()) return {};
  return Utf8(state.answer);
}

}  // namespace kelvaro::win32
