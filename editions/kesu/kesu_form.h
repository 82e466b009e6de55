#pragma once
// Edition 1.33: two alternating looks, the transitions that uncover journey1
// to journey3, and the tall five-click ending with its verses.
#include "game/game_form.h"
#include "game/geometry.h"

namespace kelvaro::editions {

// Window placements, twips from the screen's top-left. A small screen keeps
// the window in one place; elsewhere it comes back from the ending here.
inline constexpr int kSmallScreenTop = 1660, kSmallScreenLeft = 2000;
inline constexpr int kAfterEndingTop = 3300, kAfterEndingLeft = 4060;

// Where the journey pages rest between games, tucked up behind the window's
// top edge (their places in the window table).
inline constexpr int kJourney1RestTop = -760;
inline constexpr int kJourney2RestTop = -1300;
inline constexpr int kJourney3RestTop = -750;

class KesuForm final : public game::GameForm {
 public:
  KesuForm(Platform& host, store::Registry& registry);

  const std::string& LookToggle() const { return lookToggle; }
  std::int16_t ScreenWidth() const { return screenWidth; }

 protected:
  void OnLoad() override;
  void OnWindowClick() override;
  void EditionClick(ui::Element& e) override;
  void OnRankingOrCancelClick() override;
  void OnAnimationTick() override;
  void BeginEnding() override;
  void ShowBeginButton() override;
  void StageSetUp() override;
  void TransitionDone() override;
  // flashTimer runs from the start in this edition but nothing listens to it.
  bool HandlesTicksOf(const ui::Timer& t) const override { return &t != &flashTimer; }

 private:
  void OnBeginClick();
  void OnEndingClick();

  std::string lookToggle;
  std::int16_t screenWidth = 0;

  // The ending's text strips in the order they are revealed.
  ui::Element &verse1, &verse2, &verse3, &verse4, &verse5, &verse6, &verse7;
  ui::Element& endingClickArea;  // covers the tall window; each click turns a page
  ui::Element& unusedImage;      // placed in the window, never shown
};

}  // namespace kelvaro::editions
