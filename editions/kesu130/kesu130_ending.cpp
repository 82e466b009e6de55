// The standard edition's transitions between stages and its ending.
#include "editions/kesu130/kesu130_form.h"
#include "game/pacer.h"

namespace kelvaro::editions {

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
    game::Pacer pace(host, 12001, 800);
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
      journey2.Top = 12000;
      journey2.Left = 0;
      {
        game::Pacer pace(host, 2401, 700);
        while (journey2.Top >= 0) {
          journey2.Top -= 5;
          pace.Step();
        }
      }
      Picture = journey2.Picture;
      journey2.Left = 7200;
      endingStep = 1;
      journey3.Top = 0;
      journey3.Height = 0;
      break;
    }
    case 1: {
      {
        game::Pacer pace(host, 960, 600);
        while (journey3.Height < 4800) {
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
      flashTimer.Enabled = false;
      animationTimer.Enabled = false;
      {
        game::Pacer pace(host, 2401, 800);
        while (reward.Top >= 0) {
          reward.Top -= 5;
          pace.Step();
        }
      }
      Picture = reward.Picture;
      reward.Top = 12000;
      endingStep = 3;
      break;
    }
    case 3:
      HidePanel();
      Picture = idleBackground.Picture;
      rankingOrCancel.Caption = "排名";
      endingActive = 0;
      endingStep = 0;
      flashCount = 0;
      stage = -1;
      hits = 0;
      total = 0;
      ShowPanel();
      if (hotSpotMark != 6) ShowRanking();
      hotSpotMark = 0;
      letter.Visible = false;
      ShowBeginButton();
      break;
    default:
      break;
  }
}

// Compares picture identity: the background is either journey3's picture or not.
void Kesu130Form::OnFlashTick() {
  Picture = Picture.get() == journey3.Picture.get() ? journey3Lit.Picture.get() : journey3.Picture.get();
  flashCount = static_cast<std::int16_t>(flashCount + 1);
  if (flashCount == 6) flashTimer.Enabled = false;
}

}  // namespace kelvaro::editions
