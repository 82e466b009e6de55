// Game over and the top-three ranking.
#include "game/game_window.h"
#include "game/number_text.h"
#include "game/pacer.h"
#include "game/placements.h"

namespace kelvaro::game {

namespace {

constexpr const char* kGameOverSentence = " 分  要知道伤心总是难免的 ,你又何苦一错再错......     ";

// The stored name carries as many trailing blanks as it has characters.
std::string Padded(const std::string& name) {
  std::size_t characters = 0;
  for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
  return name + std::string(characters, ' ');
}

}  // namespace

void GameWindow::GameOver() {
  host.MsgBox(SpacedDecimal(total) + kGameOverSentence, "Game Over", Platform::kInformation);
  if (total > bestScore3) UpdateRanking();
  stage = -1;
  hits = 0;
  total = 0;
  Picture = idleBackground.Picture;
  rankingOrCancel.Caption = "排名";
  ShowRanking();
  ShowBeginButton();
}

void GameWindow::UpdateRanking() {
  const std::int16_t t = total;
  if (t > bestScore3) {
    Picture = lastRoundBackground.Picture;
    const Placement& place = PlacementFor(t, bestScore1, bestScore2, bestScore3);
    playerName = host.InputBox(place.Prompt(), "最佳排名");
    switch (place.moves) {
      case Moves::IntoFirst:
        bestScore3 = bestScore2, bestName3 = bestName2;
        bestScore2 = bestScore1, bestName2 = bestName1;
        bestScore1 = t, bestName1 = playerName;
        break;
      case Moves::IntoSecond:
        bestScore3 = bestScore2, bestName3 = bestName2;
        bestScore2 = t, bestName2 = playerName;
        break;
      case Moves::IntoThird:
        bestScore3 = t, bestName3 = playerName;
        break;
    }
  }
  // One transaction: a crash never leaves new scores beside old names.
  store::Registry::Transaction all(registry);
  WriteRegString(edition_.scoreValues[0], PlainDecimal(bestScore1));
  WriteRegString(edition_.scoreValues[1], PlainDecimal(bestScore2));
  WriteRegString(edition_.scoreValues[2], PlainDecimal(bestScore3));
  WriteRegString(edition_.nameValues[0], Padded(bestName1));
  WriteRegString(edition_.nameValues[1], Padded(bestName2));
  WriteRegString(edition_.nameValues[2], Padded(bestName3));
}

void GameWindow::ShowRanking() {
  rankScore1.Caption = SpacedDecimal(bestScore1) + " 分";
  rankScore2.Caption = SpacedDecimal(bestScore2) + " 分";
  rankScore3.Caption = SpacedDecimal(bestScore3) + " 分";
  rankName1.Caption = "第一高手  " + bestName1;
  rankName2.Caption = "第二高手  " + bestName2;
  rankName3.Caption = "第三高手  " + bestName3;
  rankScore3.Visible = false;
  rankScore2.Visible = false;
  rankScore1.Visible = false;
  rankName1.Visible = false;
  rankName2.Visible = false;
  rankName3.Visible = true;
  Slide(rankName3, 300, 3600, 2600);
  rankName2.Visible = true;
  Slide(rankName2, 300, 2200, 1800);
  rankName1.Visible = true;
  Slide(rankName1, 200, 1500, 1000);
  rankScore3.Visible = true;
  rankScore2.Visible = true;
  rankScore1.Visible = true;
}

// Down one twip at a time past the turning point, then up to rest just above
// the rest value.
void GameWindow::Slide(ui::Element& label, int start, int turn, int rest) {
  Pacer pace(host, (turn - start) + (turn - rest) + 2, 500);
  label.Top = start;
  while (label.Top <= turn) {
    label.Top += 1;
    pace.Step();
  }
  while (label.Top >= rest) {
    label.Top -= 1;
    pace.Step();
  }
}

}  // namespace kelvaro::game
