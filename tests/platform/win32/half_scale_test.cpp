// Both editions' windows at 120, 144 and 192 DPI, brought back to 96 DPI's pixels, against
// 96 DPI, element by element.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/platform/half_scale.h"
#include "tests/platform/idle_form.h"
// Last: <windows.h> defines names the game's headers use.
#include "platform/win32/win32_host.h"
#include "tests/platform/win32/move_to_dpi.h"

namespace kelvaro::win32 {
namespace {

testing::Pixels Shot(FormView& view) { return {view.Screen().width(), view.Screen().height(), view.Render()}; }

// 125 %, 150 % and 200 %: the pictures resampled from the doubled ones, the texts
// lettered at each size. The window moves from one to the next, as across monitors.
constexpr int kDpis[] = {120, 144, 192};
// At a ratio that is not whole every edge is resampled twice, by the program and by
// Shrunk, and a caption's strokes are lettered at a size that is not a whole multiple:
// kesu's Begin measures 12.6 at 120 DPI with right paintings. The allowance grows by a
// sixth there, still well short of the 17.6 of a face drawn at the wrong size.
constexpr double kNotWholeRatio = 7.0 / 6.0;

TEST(Win32HalfScale, every_element_at_each_dpi_brought_back_to_96_looks_as_at_96) {
  for (const char* edition : {"kesu", "kesu130"}) {
    for (const testing::Screen& screen : testing::kScreens) {
      Win32Host host;
      testing::IdleForm form{host, edition};
      FormView& view = host.Attach(form);
      host.Load();
      screen.show(form);
      view.Refresh();
      ASSERT_EQ(96, view.Dpi());
      const testing::Pixels single = Shot(view);
      testing::Dump(single, std::string("win32-") + edition + "-" + screen.name + "-96");
      for (const int dpi : kDpis) {
        const std::string name = std::string(edition) + "-" + screen.name + "-" + std::to_string(dpi);
        SCOPED_TRACE(name + " DPI");
        MoveToDpi(view, dpi);
        ASSERT_EQ(dpi, view.Dpi());
        const testing::Pixels shrunk = testing::Shrunk(Shot(view), dpi / 96.0);
        testing::Dump(shrunk, "win32-" + name + "-shrunk");
        const auto differences = testing::CompareElements(form, single, shrunk);
        std::ostringstream all;
        for (const auto& d : differences) all << d.element << " " << d.mean << "; ";
        const double slack = dpi % 96 == 0 ? 1.0 : kNotWholeRatio;
        for (const auto& d : differences)
          EXPECT_LT(d.mean, d.most() * slack) << d.element << " (all: " << all.str() << ")";
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro::win32
