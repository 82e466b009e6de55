#pragma once
// Edition 1.33: two alternating looks, the Begin button Command1, the
// transitions that uncover ib1 to ib3, and the tall five-click ending with its
// text strips.
#include "game/game_window.h"

namespace kelvaro::game {

class KesuForm final : public GameWindow {
 public:
  KesuForm(Platform& host, store::Registry& registry);

  const std::string& lookToggle() const { return LookToggle; }
  std::int16_t screenW() const { return ScreenW; }

 protected:
  void Form_Load() override;
  void Form_Click() override;
  void EditionClick(ui::Element& e) override;
  void Label10_Click() override;
  void Timer4_Timer() override;
  void BeginEnding() override;
  void ShowBeginButton() override;
  void StageSetUp() override;
  void TransitionDone() override;
  // Timer5 runs from the start in this edition but nothing listens to it.
  bool HandlesTicksOf(const ui::Timer& t) const override { return &t != &Timer5; }

 private:
  void Command1_Click();
  void Image7_Click();

  std::string LookToggle;
  std::int16_t ScreenW = 0;

  ui::Element &Command1, &Image1, &Image2, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9,
      &Image10;
};

}  // namespace kelvaro::game
