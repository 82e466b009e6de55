#pragma once
// The real window on Windows: runs a ui::Form in a Win32 window and answers
// the game's platform calls with the system's message boxes, a name prompt
// dialog, the system sounds, randomness and the date.
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/random.h"
#include "platform/win32/fonts.h"
#include "platform/win32/form_view.h"
#include "platform/win32/pictures.h"
#include "ui/form.h"

namespace kelvaro::win32 {

class Win32Host final : public Platform {
 public:
  Win32Host();
  ~Win32Host() override;
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Creates the window, runs the game's load handler, shows the window and
  // handles events until the player closes it. Returns the exit code.
  int Run(ui::Form& form);

  // The steps of Run without the event loop, for tests.
  FormView& Attach(ui::Form& form);
  void Load();
  FormView* view() const { return view_.get(); }
  const PictureCache& Pictures() const { return pictures_; }

  void MsgBox(const std::string& text, const std::string& title, int style) override;
  std::string InputBox(const std::string& prompt, const std::string& title) override;
  void Beep() override;
  void Randomize() override;
  double Rnd() override;
  int Weekday() override;
  int ScreenWidthTwips() override;
  int TwipsPerPixelX() override { return ui::kTwipsPerPixel; }
  void SetTopmost() override;
  void RepaintNow() override;
  void Pause(int ms) override;

  // The box windows open now, innermost last (tests and the close).
  const std::vector<HWND>& OpenBoxes() const { return openBoxes_; }
  // The hooks that learn the boxes' windows, held now by this thread's boxes (tests look at it).
  static int BoxHooksHeld();

 private:
  friend struct BoxScope;
  void Close();
  bool Closing() const { return view_ && view_->Closing(); }
  void BoxOpened(HWND box);

  bool comReady_ = false;
  ProgramIcons icons_;
  Fonts fonts_;
  PictureCache pictures_;
  std::unique_ptr<FormView> view_;
  std::vector<HWND> openBoxes_;  // innermost last; nullptr until the box's window exists
  platform::Random random_;
};

// Held while a program runs, so that its installer and uninstaller can tell that its
// files are in use (and ask the player to close it) before they touch any of them. The
// global name counts the players of every session; where that is refused, the session's.
class RunningMark {
 public:
  static constexpr const wchar_t* kName = L"Global\\Kelvaro.Running";
  RunningMark();
  ~RunningMark();
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  HANDLE mutex_ = nullptr;
};

// The program's icon at the system's two sizes, each from its own image of the first
// icon group among the resources of `from` (the 16-pixel one for captions and the
// taskbar's small icons), else from the window model's icon picture; nullptr when there
// is neither.
ProgramIcons LoadProgramIcons(const ui::PictureRef& fallback, HMODULE from = GetModuleHandleW(nullptr));

}  // namespace kelvaro::win32
