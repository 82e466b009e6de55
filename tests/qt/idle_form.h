#pragma once
// A game window that only comes up idle: the start-up's picture state
// (journey1 and journey3 folded away) and the window shown. Records what reaches it.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "editions/kesu/kesu_window.h"
#include "editions/kesu130/kesu130_window.h"
#include "ui/form.h"

namespace kelvaro::qt::testing {

inline const ui::WindowDef& EditionWindow(const std::string& edition) {
  return edition == "kesu130" ? editions::Kesu130Window() : editions::KesuWindow();
}

class IdleForm : public ui::Form {
 public:
  IdleForm(Platform& platform, const std::string& edition)
      : ui::Form(EditionWindow(edition)), platform_(platform) {}

  std::vector<int> keys;
  std::vector<std::string> clicks;  // element names, "Form" for the window
  std::vector<std::string> ticks;

 protected:
  void OnLoad() override {
    element("journey1").Width = 0;
    element("journey3").Height = 0;
    platform_.SetTopmost();
  }
  void OnKey(int code) override { keys.push_back(code); }
  void OnWindowClick() override { clicks.push_back("Form"); }
  void ElementClick(ui::Element& e) override { clicks.push_back(e.Name()); }
  void TimerTick(ui::Timer& t) override { ticks.push_back(t.Name()); }

 private:
  Platform& platform_;
};

}  // namespace kelvaro::qt::testing
