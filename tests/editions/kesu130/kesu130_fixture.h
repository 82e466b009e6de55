#pragma once
// Games of the standard edition on the headless host.
#include "editions/kesu130/kesu130_form.h"
#include "tests/editions/kesu/kesu_fixture.h"

namespace kelvaro::testing {

inline constexpr ui::Rgb kWhite = 0xFFFFFF;
inline constexpr ui::Rgb kBlack = 0x000000;

class Kesu130Game : public GameFixture<editions::Kesu130Form> {
 protected:
  std::int64_t roundStart = 0;

  void BeginRound() {
    roundStart = host.Now();
    host.Click("begin");
  }
  // Begin through the keyboard: the unseen focusButton holds the focus.
  void BeginRoundByKey(int key = ' ') {
    roundStart = host.Now();
    host.Key(key);
  }
  // The rest of the round's 33 seconds; the caller scripts the verdict box.
  void FinishRound() { host.Advance(roundStart + 33000 - host.Now()); }
  void PlayRound(int hits) {
    BeginRound();
    Hit(hits);
    FinishRound();
  }
  // A click on the window itself, where no element takes it.
  void ClickWindow() {
    ASSERT_EQ(form->HitTest(3600, 2400), nullptr);
    host.ClickAt(3600, 2400);
  }
  ui::Rgb BeginCaption() { return el("begin").ForeColor; }
  const ui::PictureData* Background() { return form->Picture.get().get(); }
  const ui::PictureData* PictureOf(const char* element) { return el(element).Picture.get().get(); }
  bool RankingShown() {
    for (const char* label : {"rankName1", "rankName2", "rankName3", "rankScore3", "rankScore2", "rankScore1"})
      if (!el(label).Visible) return false;
    return true;
  }
  bool RankingHidden() {
    for (const char* label : {"rankName1", "rankName2", "rankName3", "rankScore3", "rankScore2", "rankScore1"})
      if (el(label).Visible) return false;
    return true;
  }
};

}  // namespace kelvaro::testing
