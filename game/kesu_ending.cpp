// Edition 1.33's transitions between stages and its ending.
#include "game/kesu_form.h"
#include "game/pacer.h"

namespace kelvaro::game {

// Stopping Timer4 keeps the finished transition from being ticked again while the player decides
// when to begin.
void KesuForm::TransitionDone() {
  Command1.Visible = true;
  Timer4.Enabled = false;
}

void KesuForm::Timer4_Timer() {
  HidePanel();
  if (TransitionTick()) return;
  // Reached once the last strip is full. The timer stops itself, and the page then waits for a
  // click on the form.
  if (Stage == 11) {
    Timer4.Interval = 8;
    Timer4.Enabled = false;
    return;
  }
  // Keeps the index below within the seven strips: stage 4 is Image1, stage 10 is Image9.
  if (Stage < 4 || Stage > 10) return;
  // The ending's text page: one strip per stage, each widening to its limit.
  const struct {
    ui::Element& strip;
    int limit;
  } strips[] = {{Image1, 2400}, {Image2, 2385}, {Image4, 2400}, {Image5, 2400},
                {Image6, 2400}, {Image8, 2385}, {Image9, 2400}};
  if (Stage == 4) Timer4.Interval = 20;
  auto& [strip, limit] = strips[Stage - 4];
  strip.Visible = true;
  // Strips start at width 1 and grow by 15, so a limit of 2400 is passed at 2401 after 160 ticks;
  // the next tick moves on to the following strip. A limit of 2385 ends at 2386.
  if (strip.Width <= limit)
    strip.Width += 15;
  else
    Stage = static_cast<std::int16_t>(Stage + 1);
}

void KesuForm::BeginEnding() {
  ParkEndingPictures();
  Caption = "";
  Top = -260;
  Left = ScreenW == 800 ? 2000 : 4000;
  Height = 11800;
  Width = 7200;
  Command1.Visible = false;
  for (ui::Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4}) t->Enabled = false;
  // A round cut short by the hot spot leaves its letter behind: typed after
  // the ending it would count hits before the next game's first round.
  Label1.Caption = "";
  HidePanel();
  {
    // A climb from 12000 in steps of 6 takes 2001 steps and ends at -6. The Pacer then repaints
    // every 40 steps.
    Pacer pace(host, 2001, 800);
    while (ib1.Top >= 0) {
      ib1.Top -= 6;
      pace.Step();
    }
  }
  // Stretched over the whole tall window, Image7 receives the clicks that turn the ending's pages.
  Image7.Enabled = true;
  Image7.Top = 0;
  Image7.Left = 0;
  Image7.Width = 7200;
  Image7.Height = 12000;
  for (ui::Element* strip : {&Image1, &Image2, &Image4, &Image5, &Image6, &Image8, &Image9})
    strip->Width = 1;
}

// FormClicks says which page is showing. Cases 0 to 2 each advance it, Form_Click takes it from 3
// to 4, and case 4 resets it to 0 with the idle screen.
void KesuForm::Image7_Click() {
  Command1.Visible = false;
  HidePanel();
  switch (FormClicks) {
    case 0: {
      // The page just shown becomes the form's background, so ib1 can be moved away without the
      // view changing.
      Picture = ib1.Picture;
      ib1.Width = 0;
      ib1.Top = -760;
      ib2.Top = 12000;
      ib2.Left = 0;
      // From 12000 down in steps of 20 makes 601 steps, ending at -20.
      Pacer pace(host, 601, 600);
      while (ib2.Top >= 0) {
        ib2.Top -= 20;
        pace.Step();
      }
      Picture = ib2.Picture;
      ib2.Left = 7200;
      ib2.Top = -1300;
      FormClicks = 1;
      ib3.Left = 0;
      ib3.Top = 0;
      break;
    }
    case 1: {
      {
        // 1140 steps of 10 correspond to growth from height 0 to 11400.
        Pacer pace(host, 1140, 600);
        while (ib3.Height < 11400) {
          ib3.Height += 10;
          pace.Step();
        }
      }
      Picture = Image7.Picture;
      Image7.Left = -15;
      Image7.Picture = ib3.Picture;
      ib3.Height = 0;
      // Behind Image7 now: nothing of this second growth is seen.
      while (ib3.Height <= 11400) ib3.Height += 60;
      ib3.Height = 0;
      ib3.Top = -750;
      FormClicks = 2;
      break;
    }
    case 2:
      // With Image7 hidden, clicks reach the form itself, where Form_Click waits for FormClicks to
      // be 3.
      Image7.Visible = false;
      Image7.Left = 0;
      Picture = id2.Picture;
      FormClicks = 3;
      ZQ.Visible = true;
      Timer4.Enabled = true;
      Stage = 4;
      break;
    case 4:
      HidePanel();
      Caption = "Kelvaro";
      State = ui::WindowState::Normal;
      if (ScreenW == 800) {
        Top = 1660;
        Left = 2000;
      } else {
        Top = 3300;
        Left = 4060;
      }
      Height = 5115;
      Width = 7200;
      Picture = id3.Picture;
      Label10.Caption = "排名";
      Image7.Enabled = false;
      Image7.Picture = Image10.Picture;
      Image7.Top = 5115;
      FormClicks = 0;
      // Label10 also depends on this: while Begin is visible it opens the ranking instead of
      // cancelling.
      Command1.Visible = true;
      Timer3.Enabled = true;
      Stage = -1;
      Score = 0;
      Total = 0;
      ShowPanel();
      // The mark has to be tested before it is cleared on the next line.
      if (ShortcutMark != 6) ShowRanking();
      ShortcutMark = 0;
      break;
    default:
      break;
  }
}

void KesuForm::Form_Click() {
  // Clicks on the bare form count just while the text page is up, even if its strips are still
  // growing.
  if (FormClicks != 3) return;
  Timer4.Enabled = false;
  ZQ.Visible = false;
  for (ui::Element* strip : {&Image1, &Image2, &Image4, &Image5, &Image6, &Image8, &Image9}) {
    strip->Visible = false;
    strip->Width = 1;
  }
  Picture = id2.Picture;
  Image7.Picture = id2.Picture;
  id2.Picture = Picture;
  Image7.Top = 0;
  {
    Pacer pace(host, 2401, 800);
    while (beauty.Top >= 0) {
      beauty.Top -= 5;
      pace.Step();
    }
  }
  // Image7 and the background both take the picture before beauty is parked, otherwise the page
  // would vanish with it.
  Image7.Picture = beauty.Picture;
  Picture = beauty.Picture;
  beauty.Top = 12000;
  Image7.Visible = true;
  FormClicks = 4;
}

}  // namespace kelvaro::game
