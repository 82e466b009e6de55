// Both editions' windows at 192 DPI, halved, against 96 DPI, element by element.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/platform/half_scale.h"
#include "tests/platform/idle_form.h"
// Last: <windows.h> defines names the game's headers use.
#include "platform/win32/win32_host.h"

namespace kelvaro::win32 {
namespace {

testing::Pixels Shot(FormView& view) { return {view.Screen().width(), view.Screen().height(), view.Render()}; }

// As the system announces a move to a monitor at `dpi`.
void MoveTo(FormView& view, int dpi) {
  RECT outer{};
  GetWindowRect(view.hwnd(), &outer);
  RECT suggested{outer.left, outer.top, outer.left + (outer.right - outer.left) * dpi / view.Dpi(),
                 outer.top + (outer.bottom - outer.top) * dpi / view.Dpi()};
  SendMessageW(view.hwnd(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
}

TEST(Win32HalfScale, every_element_at_192_dpi_halved_looks_as_at_96) {
  for (const char* edition : {"kesu", "kesu130"}) {
    for (const testing::Screen& screen : testing::kScreens) {
      SCOPED_TRACE(std::string(edition) + ", " + screen.name);
      Win32Host host;
      testing::IdleForm form{host, edition};
      FormView& view = host.Attach(form);
      host.Load();
      screen.show(form);
      view.Refresh();
      ASSERT_EQ(96, view.Dpi());
      const testing::Pixels single = Shot(view);
      MoveTo(view, 192);
      ASSERT_EQ(192, view.Dpi());
      const testing::Pixels halved = testing::Halved(Shot(view));
      testing::Dump(single, std::string("win32-") + edition + "-" + screen.name + "-1x");
      testing::Dump(halved, std::string("win32-") + edition + "-" + screen.name + "-2x-halved");
      const auto differences = testing::CompareElements(form, single, halved);
      std::ostringstream all;
      for (const auto& d : differences) all << d.element << " " << d.mean << "; ";
      for (const auto& d : differences) EXPECT_LT(d.mean, d.most()) << d.element << " (all: " << all.str() << ")";
    }
  }
}

}  // namespace
}  // namespace kelvaro::win32
