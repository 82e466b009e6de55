#include "game/kesu_form.h"

#include <cmath>

#include "game/number_text.h"

namespace kelvaro::game {

namespace {

constexpr Edition kKesu{
    .scoreValues = {"kesu4", "kesu5", "kesu6"},
    .nameValues = {"name4", "name5", "name6"},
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

  if (ReadRegString("Ver2").value_or("").empty()) WriteDefaults();
  LoadRanking();

  host.SetTopmost();
  Command2.SetFocus();
}

void KesuForm::WriteDefaults() {
  store::Registry::Transaction all(registry);
  WriteRegString("kesu4", "100");
  WriteRegString("kesu5", "60");
  WriteRegString("kesu6", "30");
  WriteRegString("Ver2", "1.33");
  WriteRegString("Name4", "沙滩排球    ");
  WriteRegString("Name5", "一字千金    ");
  WriteRegString("Name6", "花太香   ");
}

void KesuForm::EditionClick(ui::Element& e) {
  if (&e == &Command1)
    Command1_Click();
  else if (&e == &Image7)
    Image7_Click();
}

void KesuForm::Command1_Click() {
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
  Timer4.Enabled = false;
  in0.Visible = true;
  NewLetter();
  Timer1.Enabled = true;
  Command1.Visible = false;
  Label5.Caption = "30";
  Label4.Caption = "0";
}

void KesuForm::Label10_Click() {
  if (Command1.Visible) {
    ShowRanking();
    return;
  }
  Timer3.Enabled = true;
  Picture = id3.Picture;
  Command2.Visible = true;
  Command1.Visible = true;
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
  Label5.Caption = "30";
  Label1.Visible = false;
}

void KesuForm::ShowBeginButton() { Command1.Visible = true; }

}  // namespace kelvaro::game
