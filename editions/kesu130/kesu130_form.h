#pragma once
// The standard edition 1.30: a weekday theme for the idle screen, two Begin
// buttons (a visible one and an unseen one that holds the keyboard focus),
// 33-second rounds, its own transitions and a four-click ending with a flash.
#include <cstdint>
#include <string>

#include "game/game_window.h"

namespace kelvaro::editions {

class Kesu130Form final : public game::GameWindow {
 public:
  Kesu130Form(Platform& host, store::Registry& registry);

  std::int16_t endingActive() const { return EndingActive; }
  std::int16_t flashCount() const { return FlashCount; }
  const std::string& storedVersion() const { return StoredVersion; }

 protected:
  void Form_Load() override;
  void Form_Click() override;
  void EditionClick(ui::Element& e) override;
  void Label10_Click() override;
  void Timer4_Timer() override;
  void Timer5_Timer() override;
  void BeginEnding() override;
  void ShowBeginButton() override;
  void StageSetUp() override;
  void TransitionDone() override;

 private:
  void StartRound();
  void ApplyWeekdayCaptionColour();
  ui::PictureRef PictureOf(const char* holder) const;

  std::int16_t EndingActive = 0;
  std::int16_t FlashCount = 0;
  std::string StoredVersion;

  ui::Element &command1, &ib4;
};

}  // namespace kelvaro::editions
