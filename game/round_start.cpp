// Starting a stage, cancelling the game from inside one, the transitions between
// stages and setting up the ending.
#include "game/game_form.h"
#include "game/geometry.h"
#include "game/number_text.h"

namespace kelvaro::game {

void GameForm::BeginStage() {
  countdownTimer.Enabled = true;
  rankingOrCancel.Caption = "取消";
  focusButton.Visible = false;
  journey1.Width = 0;
  Picture = stage == kThirdRound ? lastRoundBackground.Picture : roundBackground.Picture;
  stage = static_cast<std::int16_t>(stage + 1);
  for (ui::Element* e : {&rankScore3, &rankScore2, &rankScore1, &rankName1, &rankName2, &rankName3}) e->Visible = false;
  ShowPanel();
  totalValue.Caption = PlainDecimal(total);
  StageSetUp();
  animationTimer.Enabled = false;
  stageBanner.Visible = true;
  NewLetter();
  fallTimer.Enabled = true;
  begin.Visible = false;
  countdown.Caption = edition_.roundSeconds;
  hitsValue.Caption = "0";
}

void GameForm::CancelGame() {
  ReturnToIdle();
  focusButton.Visible = true;
  begin.Visible = true;
  focusButton.SetFocus();
  ShowPanel();
  countdownTimer.Enabled = false;
  // The letter must stop too: left falling while hidden it could still be
  // typed, and the next game would start with hits already counted.
  fallTimer.Enabled = false;
  letter.Caption = "";
  countdown.ForeColor = 0x000000;
  hitsValue.Caption = "0";
  totalValue.Caption = "0";
  countdown.Caption = edition_.roundSeconds;
  letter.Visible = false;
}

void GameForm::ParkEndingPictures() {
  journey1.Top = kBelowTheWindow;
  journey1.Width = kWindowWidth;
  journey2.Top = kBelowTheWindow;
  journey2.Width = kWindowWidth;
  journey3.Height = 0;
  reward.Top = kBelowTheWindow;
}

bool GameForm::TransitionTick() {
  switch (stage) {
    case kFirstRound:
      hits = 0;
      // journey1 unfolds from the left until it spans the window.
      if (journey1.Width <= kWindowWidth - 20) {
        begin.Visible = false;
        journey1.Width += edition_.journey1Step;
      } else {
        TransitionDone();
      }
      return true;
    case kSecondRound:
      // journey2 slides in from the right edge.
      if (journey2.Left >= 0)
        journey2.Left -= edition_.journey2Step;
      else
        TransitionDone();
      return true;
    case kThirdRound:
      // journey3 unrolls downwards from the top.
      if (journey3.Height <= edition_.journey3Limit)
        journey3.Height += edition_.journey3Step;
      else
        TransitionDone();
      return true;
    default:
      return false;
  }
}

}  // namespace kelvaro::game
