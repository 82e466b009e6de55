// The pictures the Win32 host holds above 96 DPI: what the window shows, once each, at the
// size it is drawn at, and little beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/painter.h"
#include "tests/platform/idle_form.h"
// Last: <windows.h> defines names the game's headers use.
#include "platform/win32/win32_host.h"
#include "tests/platform/win32/move_to_dpi.h"

namespace kelvaro::win32 {
namespace {

// "kesu/begin.jpg 99x77" for each picture held, in the cache's order.
std::string Describe(const std::vector<PictureCache::Held>& held) {
  std::string out;
  for (const auto& h : held) out += h.asset + " " + std::to_string(h.width) + "x" + std::to_string(h.height) + "; ";
  return out;
}

// The pictures the window shows at `scale`, each at the size it is drawn at.
std::map<std::string, std::pair<int, int>> Shown(const ui::Window& window, const platform::Scale& scale) {
  std::map<std::string, std::pair<int, int>> shown;
  for (const ui::PictureRef& p : platform::PicturesShown(window, scale))
    shown[p->asset] = {scale.Of(p->width), scale.Of(p->height)};
  return shown;
}

struct Case {
  const char* edition;
  int dpi;
};
// The edition's idle window, opened at 96 DPI and moved to a monitor at the case's DPI.
class Win32PicturesAt : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    view = &host.Attach(form);
    host.Load();
    view->Refresh();
    MoveToDpi(*view, dpi);
    ASSERT_EQ(dpi, view->Dpi());
    view->Refresh();
  }
  const int dpi = GetParam().dpi;
  const platform::Scale scale{dpi};
  Win32Host host;
  testing::IdleForm form{host, GetParam().edition};
  FormView* view = nullptr;
};

// The idle window holds the pictures it shows, each once and at its drawn size, and none
// of those it showed at 96 DPI.
TEST_P(Win32PicturesAt, the_idle_window_holds_only_what_it_shows_at_its_size) {
  const auto shown = Shown(form, scale);
  ASSERT_FALSE(shown.empty()) << "the idle window shows its picture";
  const auto held = host.Pictures().Contents();
  std::map<std::string, std::pair<int, int>> got;
  for (const auto& h : held)
    EXPECT_TRUE(got.emplace(h.asset, std::pair{h.width, h.height}).second) << h.asset << " held twice";
  EXPECT_EQ(shown, got) << "held: " << Describe(held);
}

// Every picture of the edition shown once as the window's background, as the endings show
// theirs, and then the idle picture again: what stays beside the shown pictures fits in
// the spare room, and the background shown just before is still at hand.
TEST_P(Win32PicturesAt, pictures_no_longer_shown_are_forgotten_beyond_the_spare_room) {
  auto shownBytes = [&] {
    std::size_t bytes = 0;
    for (const auto& [asset, size] : Shown(form, scale))
      bytes += std::size_t(size.first) * std::size_t(size.second) * 4;
    return bytes;
  };
  const ui::PictureRef idle = form.Picture;
  std::set<std::string> seen;
  std::size_t most = 0;
  ui::PictureRef previous = idle;
  for (const ui::Element* e : form.PaintOrder()) {
    const ui::PictureRef picture = e->Picture;
    if (!picture || !seen.insert(picture->asset).second) continue;
    form.Picture = picture;
    view->Refresh();
    most = std::max(most, host.Pictures().Bytes());
    EXPECT_LE(host.Pictures().Bytes(), shownBytes() + PictureCache::kSpareBytes) << picture->asset;
    const auto held = host.Pictures().Contents();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const auto& h) { return h.asset == previous->asset; }))
        << previous->asset << " went at once; held: " << Describe(held);
    previous = picture;
  }
  ASSERT_GE(seen.size(), 10u);
  form.Picture = idle;
  view->Refresh();
  EXPECT_LE(host.Pictures().Bytes(), shownBytes() + PictureCache::kSpareBytes);
  std::printf("%s at %d DPI: %zu pictures shown in turn, at most %.1f MB held, %.1f MB at the end\n",
              GetParam().edition, dpi, seen.size(), most / 1048576.0, host.Pictures().Bytes() / 1048576.0);
}

INSTANTIATE_TEST_SUITE_P(Dpis, Win32PicturesAt,
                         ::testing::Values(Case{"kesu", 120}, Case{"kesu", 144}, Case{"kesu", 192},
                                           Case{"kesu130", 120}, Case{"kesu130", 144}, Case{"kesu130", 192}),
                         [](const auto& info) {
                           return std::string(info.param.edition) + "_" + std::to_string(info.param.dpi);
                         });

}  // namespace
}  // namespace kelvaro::win32
