// The standard edition's transitions between stages and its ending.
#include "editions/kesu130/kesu130_form.h"
#include "game/pacer.h"

namespace kelvaro::editions {

// Between stages the caption stays white: the weekday colour is for the idle screen.
void Kesu130Form::TransitionDone() {
  command1.Visible = true;
  Command2.Visible = true;
  Command2.SetFocus();
  Timer4.Enabled = false;
}

void Kesu130Form::Timer4_Timer() {
  HidePanel();
  TransitionTick();
}

void Kesu130Form::BeginEnding() {
  ParkEndingPictures();
  command1.Visible = false;
  for (ui::Timer* t : {&Timer1, &Timer2, &Timer4}) t->Enabled = false;
  // A round cut short by the hot spot leaves its letter behind: typed after
  // the ending it would count hits before the next game's first round.
  Label1.Caption = "";
  HidePanel();
  {
    game::Pacer pace(host, 12001, 800);
    while (ib1.Top >= 0) {
      ib1.Top -= 1;
      pace.Step();
    }
  }
  Picture = ib1.Picture;
  ib1.Width = 0;
  FormClicks = 0;
  EndingActive = 1;
}

void Kesu130Form::Form_Click() {
  if (EndingActive != 1) return;
  command1.Visible = false;
  HidePanel();
  switch (FormClicks) {
    case 0: {
      ib2.Top = 12000;
      ib2.Left = 0;
      {
        game::Pacer pace(host, 2401, 700);
        while (ib2.Top >= 0) {
          ib2.Top -= 5;
          pace.Step();
        }
      }
      Picture = ib2.Picture;
      ib2.Left = 7200;
      FormClicks = 1;
      ib3.Top = 0;
      ib3.Height = 0;
      break;
    }
    case 1: {
      {
        game::Pacer pace(host, 960, 600);
        while (ib3.Height < 4800) {
          ib3.Height += 5;
          pace.Step();
        }
      }
      Picture = ib3.Picture;
      ib3.Height = 0;
      FormClicks = 2;
      Timer5.Enabled = true;
      break;
    }
    case 2: {
      Timer5.Enabled = false;
      Timer4.Enabled = false;
      {
        game::Pacer pace(host, 2401, 800);
        while (beauty.Top >= 0) {
          beauty.Top -= 5;
          pace.Step();
        }
      }
      Picture = beauty.Picture;
      beauty.Top = 12000;
      FormClicks = 3;
      break;
    }
    case 3:
      HidePanel();
      Picture = id3.Picture;
      Label10.Caption = "排名";
      EndingActive = 0;
      FormClicks = 0;
      FlashCount = 0;
      Stage = -1;
      Score = 0;
      Total = 0;
      ShowPanel();
      if (ShortcutMark != 6) ShowRanking();
      ShortcutMark = 0;
      Label1.Visible = false;
      ShowBeginButton();
      break;
    default:
      break;
  }
}

// Compares picture identity: the background is either ib3's picture or not.
void Kesu130Form::Timer5_Timer() {
  Picture = Picture.get() == ib3.Picture.get() ? ib4.Picture.get() : ib3.Picture.get();
  FlashCount = static_cast<std::int16_t>(FlashCount + 1);
  if (FlashCount == 6) Timer5.Enabled = false;
}

}  // namespace kelvaro::editions
