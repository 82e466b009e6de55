// Edition 1.33's transitions between stages and its ending.
#include "editions/kesu/kesu_form.h"
#include "game/pacer.h"

namespace kelvaro::editions {

void KesuForm::TransitionDone() {
  begin.Visible = true;
  animationTimer.Enabled = false;
}

void KesuForm::OnAnimationTick() {
  HidePanel();
  if (TransitionTick()) return;
  if (stage == 11) {
    animationTimer.Interval = 8;
    animationTimer.Enabled = false;
    return;
  }
  if (stage < 4 || stage > 10) return;
  // The ending's text page: one strip per stage, each widening to its limit.
  const struct {
    ui::Element& strip;
    int limit;
  } strips[] = {{verse1, 2400}, {verse2, 2385}, {verse3, 2400}, {verse4, 2400},
                {verse5, 2400}, {verse6, 2385}, {verse7, 2400}};
  if (stage == 4) animationTimer.Interval = 20;
  auto& [strip, limit] = strips[stage - 4];
  strip.Visible = true;
  if (strip.Width <= limit)
    strip.Width += 15;
  else
    stage = static_cast<std::int16_t>(stage + 1);
}

void KesuForm::BeginEnding() {
  ParkEndingPictures();
  Caption = "";
  Top = -260;
  Left = screenWidth == 800 ? 2000 : 4000;
  Height = 11800;
  Width = 7200;
  begin.Visible = false;
  for (ui::Timer* t : {&fallTimer, &countdownTimer, &bannerTimer, &animationTimer}) t->Enabled = false;
  // A round cut short by the hot spot leaves its letter behind: typed after
  // the ending it would count hits before the next game's first round.
  letter.Caption = "";
  HidePanel();
  {
    game::Pacer pace(host, 2001, 800);
    while (journey1.Top >= 0) {
      journey1.Top -= 6;
      pace.Step();
    }
  }
  endingClickArea.Enabled = true;
  endingClickArea.Top = 0;
  endingClickArea.Left = 0;
  endingClickArea.Width = 7200;
  endingClickArea.Height = 12000;
  for (ui::Element* strip : {&verse1, &verse2, &verse3, &verse4, &verse5, &verse6, &verse7})
    strip->Width = 1;
}

void KesuForm::OnEndingClick() {
  begin.Visible = false;
  HidePanel();
  switch (endingStep) {
    case 0: {
      Picture = journey1.Picture;
      journey1.Width = 0;
      journey1.Top = -760;
      journey2.Top = 12000;
      journey2.Left = 0;
      game::Pacer pace(host, 601, 600);
      while (journey2.Top >= 0) {
        journey2.Top -= 20;
        pace.Step();
      }
      Picture = journey2.Picture;
      journey2.Left = 7200;
      journey2.Top = -1300;
      endingStep = 1;
      journey3.Left = 0;
      journey3.Top = 0;
      break;
    }
    case 1: {
      {
        game::Pacer pace(host, 1140, 600);
        while (journey3.Height < 11400) {
          journey3.Height += 10;
          pace.Step();
        }
      }
      Picture = endingClickArea.Picture;
      endingClickArea.Left = -15;
      endingClickArea.Picture = journey3.Picture;
      journey3.Height = 0;
      // Behind endingClickArea now: nothing of this second growth is seen.
      while (journey3.Height <= 11400) journey3.Height += 60;
      journey3.Height = 0;
      journey3.Top = -750;
      endingStep = 2;
      break;
    }
    case 2:
      endingClickArea.Visible = false;
      endingClickArea.Left = 0;
      Picture = lastRoundBackground.Picture;
      endingStep = 3;
      aboutPlate.Visible = true;
      animationTimer.Enabled = true;
      stage = 4;
      break;
    case 4:
      HidePanel();
      Caption = "Kelvaro";
      State = ui::WindowState::Normal;
      if (screenWidth == 800) {
        Top = 1660;
        Left = 2000;
      } else {
        Top = 3300;
        Left = 4060;
      }
      Height = 5115;
      Width = 7200;
      Picture = idleBackground.Picture;
      rankingOrCancel.Caption = "排名";
      endingClickArea.Enabled = false;
      endingClickArea.Picture = unusedImage.Picture;
      endingClickArea.Top = 5115;
      endingStep = 0;
      begin.Visible = true;
      bannerTimer.Enabled = true;
      stage = -1;
      hits = 0;
      total = 0;
      ShowPanel();
      if (hotSpotMark != 6) ShowRanking();
      hotSpotMark = 0;
      break;
    default:
      break;
  }
}

void KesuForm::OnWindowClick() {
  if (endingStep != 3) return;
  animationTimer.Enabled = false;
  aboutPlate.Visible = false;
  for (ui::Element* strip : {&verse1, &verse2, &verse3, &verse4, &verse5, &verse6, &verse7}) {
    strip->Visible = false;
    strip->Width = 1;
  }
  Picture = lastRoundBackground.Picture;
  endingClickArea.Picture = lastRoundBackground.Picture;
  lastRoundBackground.Picture = Picture;
  endingClickArea.Top = 0;
  {
    game::Pacer pace(host, 2401, 800);
    while (reward.Top >= 0) {
      reward.Top -= 5;
      pace.Step();
    }
  }
  endingClickArea.Picture = reward.Picture;
  Picture = reward.Picture;
  reward.Top = 12000;
  endingClickArea.Visible = true;
  endingStep = 4;
}

}  // namespace kelvaro::editions
