#pragma once
// A game window that only comes up idle, for the tests of the real hosts: the start-up's picture state
// (journey1 and journey3 folded away) and the window shown. Records what reaches it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editions/kesu/kesu_layout.h"
#include "editions/kesu130/kesu130_layout.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace kelvaro::testing {

inline const ui::WindowDef& EditionLayout(const std::string& edition) {
  return edition == "kesu130" ? editions::Kesu130Layout() : editions::KesuLayout();
}

class IdleForm : public ui::Form {
 public:
  IdleForm(Platform& platform, const std::string& edition) : ui::Form(EditionLayout(edition)), platform_(platform) {}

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

// One change of every kind a painter must notice, each named, for checking
// that repainting only what changed gives the same screen as a full paint.
inline std::vector<std::pair<const char*, std::function<void()>>> LookChanges(ui::Form& form) {
  return {
      {"caption", [&] { form.element("hitsValue").Caption = "17"; }},
      {"colour", [&] { form.element("countdown").ForeColor = 0xFF0000; }},
      {"banner shown",
       [&] {
         form.element("stageBanner").Picture = form.element("bannerStage2").Picture;
         form.element("stageBanner").Visible = true;
       }},
      {"panel hidden",
       [&] {
         for (const char* n : {"hitsCaption", "timeCaption", "version", "panelRule", "panelRuleShade"})
           form.element(n).Visible = false;
       }},
      {"button focused", [&] { form.element("begin").SetFocus(); }},
      {"button held down", [&] { form.KeyDown(ui::Key::Space); }},
      {"button hidden", [&] { form.element("begin").Visible = false; }},
      {"picture widened", [&] { form.element("journey1").Width = 3000; }},
      {"picture slid", [&] { form.element("journey2").Left = 2000; }},
      {"about box shown",
       [&] {
         form.element("aboutPlate").Top = 600;
         form.element("aboutPlate").Visible = true;
       }},
      {"ranking shown",
       [&] {
         form.element("rankName3").Caption = "第三高手  花太香";
         form.element("rankName3").Visible = true;
       }},
  };
}

}  // namespace kelvaro::testing
