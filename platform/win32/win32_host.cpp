#include "platform/win32/win32_host.h"

#include <objbase.h>
#include <sddl.h>

#include "platform/win32/log.h"

namespace kelvaro::win32 {

namespace {

HICON IconFromPicture(const ui::PictureRef& picture) {
  if (!picture) return nullptr;
  const void* data = nullptr;
  std::size_t size = 0;
  if (!FindAsset(picture->asset, &data, &size)) return nullptr;
  const Bitmap colour = Decode(data, size);
  if (!colour.handle) return nullptr;
  HBITMAP mask = CreateBitmap(colour.width, colour.height, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour.handle};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour.handle);
  return icon;
}

}  // namespace

ProgramIcons LoadProgramIcons(const ui::PictureRef& fallback, HMODULE from) {
  LPWSTR first = nullptr;
  EnumResourceNamesW(
      from, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
        *reinterpret_cast<LPWSTR*>(found) = IS_INTRESOURCE(name) ? name : _wcsdup(name);
        return FALSE;
      },
      LONG_PTR(&first));
  ProgramIcons icons;
  if (first) {
    // Each size from the group's image of that size: the 16-pixel icon is drawn for
    // its size, not the 32-pixel one shrunk.
    const auto load = [&](int w, int h) {
      return static_cast<HICON>(LoadImageW(from, first, IMAGE_ICON, w, h, LR_SHARED));
    };
    icons.big = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    icons.little = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!IS_INTRESOURCE(first)) free(first);
  }
  if (!icons.big) {
    icons.made.reset(IconFromPicture(fallback));
    icons.big = icons.made.get();
  }
  if (!icons.little) icons.little = icons.big;
  return icons;
}

Win32Host::Win32Host() { comReady_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }

Win32Host::~Win32Host() {
  view_.reset();
  if (comReady_) CoUninitialize();
}

FormView& Win32Host::Attach(ui::Form& form) {
  view_.reset();  // before the icons it shows
  icons_ = LoadProgramIcons(form.Icon);
  view_ = std::make_unique<FormView>(form, pictures_, fonts_, icons_);
  view_->session().OnClose([this] { Close(); });
  return *view_;
}

void Win32Host::Load() { view_->session().Load(); }

// The installer may run as another account (a parent's, through UAC) or in another
// session: everyone may wait on the mark, which is all the installer asks, and all a
// second copy of the game asks when it finds the mark there. The default access list
// would let in only this account, SYSTEM and this logon session.
RunningMark::RunningMark() {
  PSECURITY_DESCRIPTOR sd = nullptr;
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, FALSE};
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1, &sd, nullptr)) {
    sa.lpSecurityDescriptor = sd;
  }
  mutex_ = CreateMutexExW(&sa, kName, 0, SYNCHRONIZE);
  if (!mutex_) mutex_ = CreateMutexExW(&sa, L"Local\\Kelvaro.Running", 0, SYNCHRONIZE);
  LocalFree(sd);
}

RunningMark::~RunningMark() {
  if (mutex_) CloseHandle(mutex_);
}

int Win32Host::Run(ui::Form& form) {
  const RunningMark running;
  Attach(form);
  Load();
  int code = 0;
  if (!view_->Closing()) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT) code = int(msg.wParam);
  }
  view_.reset();  // while the form still lives: the window refers to it
  return code;
}

// Closing the window ends the program, also from inside an open box: the box
// gives up (Cancel), later boxes are not shown, and the message loops end.
void Win32Host::Close() {
  for (HWND box : openBoxes_)
    if (box) EndDialog(box, IDCANCEL);
  PostQuitMessage(0);
}

void Win32Host::Randomize() { random_.Seed(); }

double Win32Host::Rnd() { return random_.Next(); }

// Windows counts Sunday = 0; the game counts Sunday = 1 .. Saturday = 7.
int Win32Host::Weekday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wDayOfWeek + 1;
}

// The screen's device pixels at its DPI, so that the game's placements land where they would at 96.
int Win32Host::ScreenWidthTwips() { return Scale{SystemDpi()}.Twips(GetSystemMetrics(SM_CXSCREEN)); }

void Win32Host::SetTopmost() {
  if (!view_) return;
  view_->session().SyncWindow();
  SetWindowPos(view_->hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!view_->Visible()) view_->Show();
}

void Win32Host::RepaintNow() {
  if (view_ && view_->Visible()) view_->RepaintNow();
}

// Once the window is closed nobody is watching: loops run out at once. The
// picture painted just before must reach the screen although no message is
// handled meanwhile: a peek that removes nothing lets the system present it.
// The endings pace their slides with these pauses after switching every timer
// off: at the system's default 15.6 ms tick a 16 ms sleep would last two ticks
// and the ending play at half speed, so the pause holds the fine resolution.
void Win32Host::Pause(int ms) {
  if (Closing()) return;
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
  if (ms <= 0) return;
  const FineResolution fine;
  Sleep(DWORD(ms));
}

void Win32Host::Beep() { MessageBeep(MB_OK); }

}  // namespace kelvaro::win32
