// The standard edition's transitions between stages and its ending.
#include "editions/kesu130/kesu130_form.h"
#include "game/geometry.h"
#include "game/pacer.h"

namespace kelvaro::editions {

namespace {

using game::kBelowTheWindow;
using game::kRightOfTheWindow;

// journey3 unrolls down to the client's full height, over journey2.
constexpr int kClientHeight = 4800;
// The flash swaps journey3 and its lit partner this many times, then stops.
constexpr int kFlashes = 6;

}  // namespace

// Between stages the caption stays white: the weekday colour is for the idle screen.
void Kesu130Form::TransitionDone() {
  begin.Visible = true;
  focusButton.Visible = true;
  focusButton.SetFocus();
  animationTimer.Enabled = false;
}

void Kesu130Form::OnAnimationTick() {
  HidePanel();
  TransitionTick();
}

void Kesu130Form::BeginEnding() {
  ParkEndingPictures();
  begin.Visible = false;
  for (ui::Timer* t : {&fallTimer, &countdownTimer, &animationTimer}) t->Enabled = false;
  // A round cut short by the hot spot leaves its letter behind: typed after
  // the ending it would count hits before the next game's first round.
  letter.Caption = "";
  HidePanel();
  {
    // The window keeps its size: journey1 scrolls up from below, one twip at a time.
    game::Pacer pace(host, kBelowTheWindow + 1, 800);
    while (journey1.Top >= 0) {
      journey1.Top -= 1;
      pace.Step();
    }
  }
  Picture = journey1.Picture;
  journey1.Width = 0;
  endingStep = 0;
  endingActive = 1;
}

void Kesu130Form::OnWindowClick() {
  if (endingActive != 1) return;
  begin.Visible = false;
  HidePanel();
  switch (endingStep) {
    case 0: {
      // Second page: journey2 scrolls up over journey1.
      journey2.Top = kBelowTheWindow;
      journey2.Left = 0;
      {
        game::Pacer pace(host, kBelowTheWindow / 5 + 1, 700);
        while (journey2.Top >= 0) {
          journey2.Top -= 5;
          pace.Step();
        }
      }
      Picture = journey2.Picture;
      journey2.Left = kRightOfTheWindow;
      endingStep = 1;
      journey3.Top = 0;
      journey3.Height = 0;
      break;
    }
    case 1: {
      // Third page: journey3 unrolls downwards, then flashes with its lanterns lit.
      {
        game::Pacer pace(host, kClientHeight / 5, 600);
        while (journey3.Height < kClientHeight) {
          journey3.Height += 5;
          pace.Step();
        }
      }
      Picture = journey3.Picture;
      journey3.Height = 0;
      endingStep = 2;
      flashTimer.Enabled = true;
      break;
    }
    case 2: {
      // Last page: the flash stops and the reward scrolls up.
      flashTimer.Enabled = false;
      animationTimer.Enabled = false;
      {
        game::Pacer pace(host, kBelowTheWindow / 5 + 1, 800);
        while (reward.Top >= 0) {
          reward.Top -= 5;
          pace.Step();
        }
      }
      Picture = reward.Picture;
      reward.Top = kBelowTheWindow;
      endingStep = 3;
      break;
    }
    case 3:
      // Back to the idle screen, with the ranking.
      HidePanel();
      endingActive = 0;
      endingStep = 0;
      flashCount = 0;
      EndingToIdle();
      letter.Visible = false;
      ShowBeginButton();
      break;
    default:
      break;
  }
}

// Compares picture identity: the background is either journey3's picture or not.
void Kesu130Form::OnFlashTick() {
  const bool plain = Picture.get() == journey3.Picture.get();
  Picture = plain ? journey3Lit.Picture.get() : journey3.Picture.get();
  flashCount = static_cast<std::int16_t>(flashCount + 1);
  if (flashCount == kFlashes) flashTimer.Enabled = false;
}

}  // namespace kelvaro::editions
