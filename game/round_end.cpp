// The countdown and the verdict that ends every round.
#include "game/game_window.h"
#include "game/number_text.h"
#include "game/verdicts.h"

namespace kelvaro::game {

namespace {
constexpr ui::Rgb kRed = ui::FromBgr(255);
constexpr ui::Rgb kBlack = 0x000000;
}  // namespace

void GameWindow::Timer2_Timer() {
  const auto shown = static_cast<int>(LeadingNumber(Label5.Caption.get()));
  if (shown <= 10) Label5.ForeColor = kRed;
  Label5.Caption = PlainDecimal(shown - 1);
  if (LeadingNumber(Label5.Caption.get()) <= 0) RoundEnd();
}

// Runs inside the countdown's tick; the boxes it opens are modal and the tick
// is never delivered again before this returns (ui::Form::Tick).
void GameWindow::RoundEnd() {
  Timer1.Enabled = false;
  Label1.Caption = "";
  const Verdict& verdict = VerdictFor(Score, Stage);
  host.MsgBox(SpacedDecimal(Score) + verdict.sentence, verdict.title, verdict.Style());
  switch (verdict.followUp) {
    case FollowUp::GameOver:
      GameOver();
      break;
    case FollowUp::NextStageNarrowingIb1:
      ib1.Width = 0;
      [[fallthrough]];
    case FollowUp::NextStage:
      Timer4.Enabled = true;
      break;
    case FollowUp::Ending:
      StageBonus();
      Label8.Caption = PlainDecimal(Total);
      if (Total > Best3) UpdateRanking();
      Picture = id2.Picture;
      BeginEnding();
      break;
  }
  Timer2.Enabled = false;
  if (edition_.bannerTimerAfterRound) Timer3.Enabled = true;
  Score = 0;
  Label5.ForeColor = kBlack;
}

// 16-bit arithmetic, as everywhere in the game: a huge bonus wraps around.
void GameWindow::StageBonus() {
  switch (Stage) {
    case 0: Total = static_cast<std::int16_t>(4 * Score); break;
    case 1: Total = static_cast<std::int16_t>(Total + 2 * Score); break;
    case 2: Total = static_cast<std::int16_t>(Total + Score); break;
    default: break;
  }
}

}  // namespace kelvaro::game
