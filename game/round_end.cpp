// The countdown and the verdict that ends every round.
#include "game/game_form.h"
#include "game/number_text.h"
#include "game/verdicts.h"

namespace kelvaro::game {

namespace {
constexpr ui::Rgb kRed = ui::FromBgr(255);
constexpr ui::Rgb kBlack = 0x000000;
}  // namespace

void GameForm::OnCountdownTick() {
  const auto shown = static_cast<int>(LeadingNumber(countdown.Caption.get()));
  if (shown <= 10) countdown.ForeColor = kRed;
  countdown.Caption = PlainDecimal(shown - 1);
  if (LeadingNumber(countdown.Caption.get()) <= 0) RoundEnd();
}

// Runs inside the countdown's tick; the boxes it opens are modal and the tick
// is never delivered again before this returns (ui::Form::Tick).
void GameForm::RoundEnd() {
  fallTimer.Enabled = false;
  letter.Caption = "";
  const Verdict& verdict = VerdictFor(hits, stage);
  host.MsgBox(SpacedDecimal(hits) + verdict.sentence, verdict.title, verdict.Style());
  switch (verdict.followUp) {
    case FollowUp::GameOver:
      GameOver();
      break;
    case FollowUp::NextStageFoldingJourney1:
      journey1.Width = 0;
      [[fallthrough]];
    case FollowUp::NextStage:
      animationTimer.Enabled = true;
      break;
    case FollowUp::Ending:
      StageBonus();
      totalValue.Caption = PlainDecimal(total);
      if (total > bestScore3) UpdateRanking();
      Picture = lastRoundBackground.Picture;
      BeginEnding();
      break;
  }
  countdownTimer.Enabled = false;
  if (edition_.bannerTimerAfterRound) bannerTimer.Enabled = true;
  hits = 0;
  countdown.ForeColor = kBlack;
}

// Reaching the ending early pays: the round's hits count four times over in
// the first round (the total is then just those hits), twice more in the
// second, once more in the third; the last round adds nothing. 16-bit
// arithmetic, as everywhere in the game: a huge bonus wraps around.
void GameForm::StageBonus() {
  constexpr int kFirstRoundFactor = 4, kSecondRoundExtra = 2, kThirdRoundExtra = 1;
  switch (stage) {
    case kFirstRound:
      total = static_cast<std::int16_t>(kFirstRoundFactor * hits);
      break;
    case kSecondRound:
      total = static_cast<std::int16_t>(total + kSecondRoundExtra * hits);
      break;
    case kThirdRound:
      total = static_cast<std::int16_t>(total + kThirdRoundExtra * hits);
      break;
    default:
      break;
  }
}

}  // namespace kelvaro::game
