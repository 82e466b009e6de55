// Repainting only what changed must give the same picture as painting everything.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/qt/painter.h"
#include "platform/qt/pixels.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

// Carries one image through a test, repaints in it only what Damage reports as changed, and
// compares it with a fresh full render. SetUp loads the form, renders the starting screen and
// takes the damage so far, so that a test's first region holds only its own change. The screen is
// not rendered anew between changes, so a spot left stale by one step can still fail a later
// check.
class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Attach(form);
    form.Load();
    screen = host.view()->Render();
    damage.Take(form);
  }
  // Applies the change, repaints only the damaged region over the previous
  // screen, and returns that region.
  QRegion Change(const std::function<void()>& change) {
    change();
    const QRegion region = ToQt(damage.Take(form));
    QPainter p(&screen);
    // Clipping discards whatever is painted outside the region, so a change that Damage leaves out
    // stays stale in the image and fails the comparison.
    p.setClipRegion(region);
    PaintWindow(p, form, pictures, *host.view(), region);
    return region;
  }
  void ExpectScreenIsWhole(const char* what) {
    EXPECT_EQ(screen, host.view()->Render()) << what << ": the partly repainted screen differs";
  }

  QtHost host;
  testing::IdleForm form{host, "kesu"};
  PictureCache pictures;
  platform::Damage damage;
  QImage screen;
};

TEST_F(DamageTest, a_falling_letter_repaints_its_old_and_new_place_only) {
  ui::Element& letter = form.element("letter");
  Change([&] {
    letter.Caption = "q";
    letter.Left = 3000;
    letter.Top = 410;
  });
  const QRect before = PxBox(letter);
  const QRegion region = Change([&] { letter.Top += 150; });
  EXPECT_EQ(region, QRegion(before) + QRegion(PxBox(letter)));
  ExpectScreenIsWhole("letter moved");
  EXPECT_TRUE(Change([] {}).isEmpty()) << "nothing changed, nothing to paint";
}

TEST_F(DamageTest, every_kind_of_change_leaves_the_same_screen_as_a_full_paint) {
  // The changes pile up in list order: Space holds the button down because the step before gave it
  // the focus.
  for (const auto& [what, change] : testing::LookChanges(form)) {
    Change(change);
    ExpectScreenIsWhole(what);
  }
}

TEST_F(DamageTest, a_new_window_picture_repaints_everything) {
  const QRegion region = Change([&] { form.Picture = form.element("roundBackground").Picture; });
  EXPECT_EQ(region, QRegion(QRect(0, 0, 474, 316)));
  ExpectScreenIsWhole("background");
}

}  // namespace
}  // namespace kelvaro::qt
