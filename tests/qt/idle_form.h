#pragma once
// A game window that only comes up idle: the start-up's picture state
// (ib1 and ib3 folded away) and the window shown. Records what reaches it.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/description.h"
#include "ui/form.h"

namespace kelvaro::qt::testing {

inline const ui::WindowDef& EditionWindow(const std::string& edition) {
  return edition == "kesu130" ? ui::Kesu130Window() : ui::KesuWindow();
}

class IdleForm : public ui::Form {
 public:
  IdleForm(Platform& platform, const std::string& edition)
      : ui::Form(EditionWindow(edition)), platform_(platform) {}

  std::vector<int> keys;
  std::vector<std::string> clicks;  // element names, "Form" for the window
  std::vector<std::string> ticks;

 protected:
  void Form_Load() override {
    element("ib1").Width = 0;
    element("ib3").Height = 0;
    platform_.SetTopmost();
  }
  void Form_KeyPress(int code) override { keys.push_back(code); }
  void Form_Click() override { clicks.push_back("Form"); }
  void ElementClick(ui::Element& e) override { clicks.push_back(e.Name()); }
  void TimerTick(ui::Timer& t) override { ticks.push_back(t.Name()); }

 private:
  Platform& platform_;
};

}  // namespace kelvaro::qt::testing
