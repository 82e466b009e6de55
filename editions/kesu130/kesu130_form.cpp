#include "editions/kesu130/kesu130_form.h"

#include <string_view>

#include "game/number_text.h"

namespace kelvaro::editions {

namespace {

constexpr game::Edition kKesu130{
    .scoreValues = {"kesu7", "kesu8", "kesu9"},
    .nameValues = {"name7", "name8", "name9"},
    .firstStart = {{"kesu7", "100"}, {"kesu8", "60"}, {"kesu9", "30"}, {"ver3", "1.3"},
                   {"name7", "最终幻想    "}, {"name8", "飞花飘叶    "}, {"name9", "等待着   "}},
    .beginButton = "command1",
    .roundSeconds = "33",
    .ib1Step = 30, .ib2Step = 50, .ib3Step = 20, .ib3Limit = 4780,
    .letterRightBound = 6600,
    .parkedIb2Left = 7200,
    .bannerTimerAfterRound = false,
    .aboutMovesBanner = false,
};

constexpr ui::Rgb kWhite = 0xFFFFFF;
constexpr ui::Rgb kBlack = 0x000000;
constexpr ui::Rgb kDarkGreen = ui::FromBgr(0x004200);

// The idle screen by day of the week. "Form1" is the window's own stored
// picture; "id3" keeps id3's own.
struct DayTheme {
  int weekday;  // 1 to 7, Sunday = 1
  const char* background;
  bool blackCaption;
  bool greenThirdPlace;
};

constexpr DayTheme kWeekdays[] = {
    {2, "Form1", false, false},  // Monday
    {3, "id3", true, false},     // Tuesday
    {4, "id4", true, true},      // Wednesday
    {5, "id5", false, false},    // Thursday
    {6, "id6", true, false},     // Friday
    {7, "id7", false, false},    // Saturday
    {1, "id8", false, false},    // Sunday
};

const DayTheme* ThemeFor(int weekday) {
  for (const DayTheme& day : kWeekdays)
    if (day.weekday == weekday) return &day;
  return nullptr;
}

}  // namespace

Kesu130Form::Kesu130Form(Platform& host, store::Registry& registry)
    : GameWindow(ui::Kesu130Window(), kKesu130, host, registry),
      command1(element("command1")), ib4(element("ib4")) {}

ui::PictureRef Kesu130Form::PictureOf(const char* holder) const {
  return std::string_view(holder) == "Form1" ? Picture.get() : element(holder).Picture.get();
}

void Kesu130Form::Form_Load() {
  if (const DayTheme* day = ThemeFor(host.Weekday())) {
    id3.Picture = PictureOf(day->background);
    if (day->blackCaption) command1.ForeColor = kBlack;
    if (day->greenThirdPlace) {
      Label13.ForeColor = kDarkGreen;
      Label14.ForeColor = kDarkGreen;
    }
  }
  ib3.Height = 0;
  Picture = id3.Picture;
  host.Randomize();
  Stage = -1;
  ib1.Width = 0;
  Total = 0;
  FormClicks = 0;

  StoredVersion = ReadRegString("Ver3").value_or("");
  if (StoredVersion.empty()) WriteFirstStartDefaults();
  LoadRanking();

  host.SetTopmost();
  Command2.SetFocus();
}

// The date is read anew: the program may well run past midnight.
void Kesu130Form::ApplyWeekdayCaptionColour() {
  if (const DayTheme* day = ThemeFor(host.Weekday()); day && day->blackCaption)
    command1.ForeColor = kBlack;
}

void Kesu130Form::EditionClick(ui::Element& e) {
  if (&e == &command1 || &e == &Command2) StartRound();
}

// Between stages the caption is white whatever the day.
void Kesu130Form::StartRound() {
  command1.ForeColor = kWhite;
  BeginStage();
}

void Kesu130Form::StageSetUp() {
  switch (Stage) {
    case 0:
      in0.Picture = in1.Picture;
      ib1.Width = 0;
      break;
    case 1:
      in0.Picture = in2.Picture;
      break;
    case 2:
      in0.Picture = in3.Picture;
      ib2.Left = 7200;
      break;
    case 3:
      // Restarted, so the last stage's banner stays up for a full interval.
      Timer3.Enabled = false;
      in0.Picture = in4.Picture;
      Timer3.Enabled = true;
      ib3.Height = 0;
      break;
    default:
      break;
  }
}

void Kesu130Form::Label10_Click() {
  if (command1.Visible) {
    ShowRanking();
    return;
  }
  ApplyWeekdayCaptionColour();
  CancelGame();
}

void Kesu130Form::ShowBeginButton() {
  ApplyWeekdayCaptionColour();
  command1.Visible = true;
  Command2.Visible = true;
  Command2.SetFocus();
}

}  // namespace kelvaro::editions
