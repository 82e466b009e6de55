#pragma once
// The standard edition 1.30: a weekday theme for the idle screen, two Begin
// buttons (a visible one and an unseen one that holds the keyboard focus),
// 33-second rounds, its own transitions and a four-click ending with a flash.
#include <cstdint>
#include <string>

#include "game/game_form.h"

namespace kelvaro::editions {

class Kesu130Form final : public game::GameForm {
 public:
  Kesu130Form(Platform& host, store::Registry& registry);

  std::int16_t EndingActive() const { return endingActive; }
  std::int16_t FlashCount() const { return flashCount; }
  const std::string& StoredVersion() const { return storedVersion; }

 protected:
  void OnLoad() override;
  void OnWindowClick() override;
  void EditionClick(ui::Element& e) override;
  void OnRankingOrCancelClick() override;
  void OnAnimationTick() override;
  void OnFlashTick() override;
  void BeginEnding() override;
  void ShowBeginButton() override;
  void StageSetUp() override;
  void TransitionDone() override;

 private:
  void StartRound();
  void ApplyWeekdayCaptionColour();
  ui::PictureRef PictureOf(const char* holder) const;

  std::int16_t endingActive = 0;
  std::int16_t flashCount = 0;
  std::string storedVersion;

  ui::Element& journey3Lit;  // journey3 with its lanterns lit: the flash partner
};

}  // namespace kelvaro::editions
