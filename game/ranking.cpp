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
  host.MsgBox(SpacedDecimal(Total) + kGameOverSentence, "Game Over", Platform::kInformation);
  if (Total > Best3) UpdateRanking();
  Stage = -1;
  Score = 0;
  Total = 0;
  Picture = id3.Picture;
  Label10.Caption = "排名";
  ShowRanking();
  ShowBeginButton();
}

void GameWindow::UpdateRanking() {
  const std::int16_t t = Total;
  if (t > Best3) {
    Picture = id2.Picture;
    const Placement& place = PlacementFor(t, Best1, Best2, Best3);
    PlayerName = host.InputBox(place.Prompt(), "最佳排名");
    switch (place.moves) {
      case Moves::IntoFirst:
        Best3 = Best2, BestName3 = BestName2;
        Best2 = Best1, BestName2 = BestName1;
        Best1 = t, BestName1 = PlayerName;
        break;
      case Moves::IntoSecond:
        Best3 = Best2, BestName3 = BestName2;
        Best2 = t, BestName2 = PlayerName;
        break;
      case Moves::IntoThird:
        Best3 = t, BestName3 = PlayerName;
        break;
    }
  }
  // One transaction: a crash never leaves new scores beside old names.
  store::Registry::Transaction all(registry);
  WriteRegString(edition_.scoreValues[0], PlainDecimal(Best1));
  WriteRegString(edition_.scoreValues[1], PlainDecimal(Best2));
  WriteRegString(edition_.scoreValues[2], PlainDecimal(Best3));
  WriteRegString(edition_.nameValues[0], Padded(BestName1));
  WriteRegString(edition_.nameValues[1], Padded(BestName2));
  WriteRegString(edition_.nameValues[2], Padded(BestName3));
}

void GameWindow::ShowRanking() {
  Label16.Caption = SpacedDecimal(Best1) + " 分";
  Label15.Caption = SpacedDecimal(Best2) + " 分";
  Label14.Caption = SpacedDecimal(Best3) + " 分";
  Label11.Caption = "第一高手  " + BestName1;
  Label12.Caption = "第二高手  " + BestName2;
  Label13.Caption = "第三高手  " + BestName3;
  Label14.Visible = false;
  Label15.Visible = false;
  Label16.Visible = false;
  Label11.Visible = false;
  Label12.Visible = false;
  Label13.Visible = true;
  Slide(Label13, 300, 3600, 2600);
  Label12.Visible = true;
  Slide(Label12, 300, 2200, 1800);
  Label11.Visible = true;
  Slide(Label11, 200, 1500, 1000);
  Label14.Visible = true;
  Label15.Visible = true;
  Label16.Visible = true;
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
