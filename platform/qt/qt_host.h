#pragma once
// The real window: runs a ui::Form in a Qt 6 Widgets window and answers the
// game's platform calls with real dialogs, sound, randomness and the date.
// Needs a QApplication.
#include <QDialog>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/qt/bell.h"
#include "platform/qt/form_view.h"
#include "platform/qt/pictures.h"
#include "platform/random.h"
#include "ui/form.h"

class QDate;

namespace kelvaro::qt {

// The game's day of the week: 1 to 7 with Sunday = 1.
int WeekdayOf(const QDate& date);

class QtHost final : public Platform {
 public:
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // Creates the window, runs the game's load handler, shows the window and
  // handles events until the player closes it. Returns the exit code.
  int Run(ui::Form& form);

  // The steps of Run without the event loop, for tests.
  FormView& Attach(ui::Form& form);
  void Load();
  FormView* view() const { return view_.get(); }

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

 private:
  int ShowBox(QDialog& box);
  void Close();
  bool Closing() const { return view_ && view_->Closing(); }

  PictureCache pictures_;
  std::unique_ptr<FormView> view_;
  std::vector<QDialog*> openBoxes_;  // innermost last
  platform::Random random_;
  Bell bell_;
};

}  // namespace kelvaro::qt
