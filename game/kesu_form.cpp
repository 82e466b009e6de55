/*
 * Sets up edition 1.33 of the game window and gives the shared round logic its pictures and
 * buttons. Form_Load picks the look, places the window and loads the ranking, leaving Stage at -1
 * for idle. From then on Command1 starts rounds through BeginStage, and StageSetUp prepares the
 * pictures according to Stage. Whether Command1 is visible also tells Label10 which of its two
 * jobs to do.
 */
#include "game/kesu_form.h"

#include <cmath>

#include "game/number_text.h"

namespace kelvaro::game {

namespace {

// The first-start list contains Ver2 itself, the marker Form_Load tests, so a later start finds it
// filled and keeps the stored ranking. Its scores run from highest to lowest, as the placement
// rules expect.
constexpr Edition kKesu{
    .scoreValues = {"kesu4", "kesu5", "kesu6"},
    .nameValues = {"name4", "name5", "name6"},
    .firstStart = {{"kesu4", "100"}, {"kesu5", "60"}, {"kesu6", "30"}, {"Ver2", "1.33"},
                   {"Name4", "沙滩排球    "}, {"Name5", "一字千金    "}, {"Name6", "花太香   "}},
    .beginButton = "Command1",
    .roundSeconds = "30",
    .ib1Step = 20, .ib2Step = 30, .ib3Step = 20, .ib3Limit = 5800,
    .letterRightBound = 6800,
    .parkedIb2Left = 7355,
    .bannerTimerAfterRound = true,
    .aboutMovesBanner = true,
};

}  // namespace

KesuForm::KesuForm(Platform& host, store::Registry& registry)
    : GameWindow(ui::KesuWindow(), kKesu, host, registry),
      Command1(element("Command1")), Image1(element("Image1")), Image2(element("Image2")),
      Image4(element("Image4")), Image5(element("Image5")), Image6(element("Image6")),
      Image7(element("Image7")), Image8(element("Image8")), Image9(element("Image9")),
      Image10(element("Image10")) {}

void KesuForm::Form_Load() {
  LookToggle = Trimmed(ReadRegString("c1"));
  // Missing, empty or "0" keeps the layout's own look and stores "1"; anything else switches to
  // the second look and stores "0". Successive starts therefore alternate.
  if (!LookToggle.empty() && LookToggle != "0") {
    id3.Picture = Picture;
    Command1.Picture = Command2.Picture;
    WriteRegString("c1", "0");
  } else {
    WriteRegString("c1", "1");
  }
  Picture = id3.Picture;

  const long twips = std::lround(host.ScreenWidthTwips());
  const long perPixel = std::lround(host.TwipsPerPixelX());
  // Width in pixels: 12000 twips at 15 per pixel give 800. A zero divisor gives 0, which leaves
  // the window where the layout put it.
  ScreenW = static_cast<std::int16_t>(perPixel != 0 ? twips / perPixel : 0);
  if (ScreenW == 800) {
    Top = 1660;
    Left = 2000;
  }
  Width = 7200;
  Height = 5115;

  host.Randomize();
  Stage = -1;
  ib1.Width = 0;
  Total = 0;
  ib3.Height = 0;
  FormClicks = 0;

  // Has to precede LoadRanking, so that the first start already shows 100, 60 and 30. A missing
  // marker counts as an empty one.
  if (ReadRegString("Ver2").value_or("").empty()) WriteFirstStartDefaults();
  LoadRanking();

  host.SetTopmost();
  Command2.SetFocus();
}

void KesuForm::EditionClick(ui::Element& e) {
  if (&e == &Command1)
    Command1_Click();
  else if (&e == &Image7)
    Image7_Click();
}

void KesuForm::Command1_Click() { BeginStage(); }

// Chooses the banner for the stage and, from stage 1 on, moves the picture of the preceding round
// out of the way.
void KesuForm::StageSetUp() {
  switch (Stage) {
    case 0:
      in0.Picture = in1.Picture;
      ib1.Width = 0;
      break;
    case 1:
      in0.Picture = in2.Picture;
      ib1.Top = -760;
      break;
    case 2:
      in0.Picture = in3.Picture;
      ib2.Left = 7355;
      ib2.Top = -1300;
      break;
    case 3:
      in0.Picture = in4.Picture;
      ib3.Height = 750;
      ib3.Top = -750;
      break;
    default:
      break;
  }
}

void KesuForm::Label10_Click() {
  // A hidden Begin button means a round or its transition is under way, so the click cancels.
  if (Command1.Visible) {
    ShowRanking();
    return;
  }
  Timer3.Enabled = true;
  CancelGame();
}

void KesuForm::ShowBeginButton() { Command1.Visible = true; }

}  // namespace kelvaro::game
