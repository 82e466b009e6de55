// Starting a stage, cancelling the game from inside one, the transitions between
// stages and setting up the ending.
#include "game/game_window.h"
#include "game/number_text.h"

namespace kelvaro::game {

void GameWindow::BeginStage() {
  Timer2.Enabled = true;
  Label10.Caption = "取消";
  Command2.Visible = false;
  ib1.Width = 0;
  Picture = Stage == 2 ? id2.Picture : id1.Picture;
  Stage = static_cast<std::int16_t>(Stage + 1);
  for (ui::Element* e : {&Label14, &Label15, &Label16, &Label11, &Label12, &Label13})
    e->Visible = false;
  ShowPanel();
  Label8.Caption = PlainDecimal(Total);
  StageSetUp();
  Timer4.Enabled = false;
  in0.Visible = true;
  NewLetter();
  Timer1.Enabled = true;
  BeginButton.Visible = false;
  Label5.Caption = edition_.roundSeconds;
  Label4.Caption = "0";
}

void GameWindow::CancelGame() {
  Picture = id3.Picture;
  Command2.Visible = true;
  BeginButton.Visible = true;
  Command2.SetFocus();
  Score = 0;
  Total = 0;
  Stage = -1;
  Label10.Caption = "排名";
  ShowPanel();
  Timer2.Enabled = false;
  // The letter must stop too: left falling while hidden it could still be
  // typed, and the next game would start with hits already counted.
  Timer1.Enabled = false;
  Label1.Caption = "";
  Label5.ForeColor = 0x000000;
  Label4.Caption = "0";
  Label8.Caption = "0";
  Label5.Caption = edition_.roundSeconds;
  Label1.Visible = false;
}

void GameWindow::ParkEndingPictures() {
  ib1.Top = 12000;
  ib1.Width = 7200;
  ib2.Top = 12000;
  ib2.Width = 7200;
  ib3.Height = 0;
  beauty.Top = 12000;
}

bool GameWindow::TransitionTick() {
  switch (Stage) {
    case 0:
      Score = 0;
      if (ib1.Width <= 7180) {
        BeginButton.Visible = false;
        ib1.Width += edition_.ib1Step;
      } else {
        TransitionDone();
      }
      return true;
    case 1:
      if (ib2.Left >= 0)
        ib2.Left -= edition_.ib2Step;
      else
        TransitionDone();
      return true;
    case 2:
      if (ib3.Height <= edition_.ib3Limit)
        ib3.Height += edition_.ib3Step;
      else
        TransitionDone();
      return true;
    default:
      return false;
  }
}

}  // namespace kelvaro::game
