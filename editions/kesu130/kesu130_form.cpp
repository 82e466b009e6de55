/*
 * Runs the idle screen and the stage changes of one edition on top of the shared game form. At
 * load the weekday picks a picture, which goes into idleBackground and from there to the window;
 * ReturnToIdle takes it from idleBackground again, so the theme outlasts a game. Either Begin
 * button leads through StartRound to BeginStage, and StageSetUp readies banner and transition
 * pictures by the shared stage value. The picture is chosen once, but the caption colour is looked
 * up again when the Begin button comes back or a game is cancelled.
 */
#include "editions/kesu130/kesu130_form.h"

#include <string_view>

#include "editions/kesu130/kesu130_layout.h"
#include "game/number_text.h"

namespace kelvaro::editions {

namespace {

// The store matches value names in any letter case, so "ver3" here is the marker OnLoad asks for
// as "Ver3". In a window 7200 wide, letterRightBound sends a letter drawn at 6840 to the middle,
// 3000, while one at 6600 stays.
constexpr game::Edition kKesu130{
    .scoreValues = {"kesu7", "kesu8", "kesu9"},
    .nameValues = {"name7", "name8", "name9"},
    .firstStart = {{"kesu7", "100"},
                   {"kesu8", "60"},
                   {"kesu9", "30"},
                   {"ver3", "1.3"},
                   {"name7", "最终幻想    "},
                   {"name8", "飞花飘叶    "},
                   {"name9", "等待着   "}},
    .roundSeconds = "33",
    .journey1Step = 30,
    .journey2Step = 50,
    .journey3Step = 20,
    .journey3Limit = 4780,
    .letterRightBound = 6600,
    .parkedJourney2Left = 7200,
    .bannerTimerAfterRound = false,
    .aboutMovesBanner = false,
};

constexpr ui::Rgb kWhite = 0xFFFFFF;
constexpr ui::Rgb kBlack = 0x000000;
constexpr ui::Rgb kDarkGreen = ui::FromBgr(0x004200);

// The idle screen by day of the week. "window" is the window's own stored
// picture; "idleBackground" keeps idleBackground's own.
struct DayTheme {
  int weekday;  // 1 to 7, Sunday = 1
  const char* background;
  bool blackCaption;
  bool greenThirdPlace;
};

constexpr DayTheme kWeekdays[] = {
    {2, "window", false, false},              // Monday
    {3, "idleBackground", true, false},       // Tuesday
    {4, "wednesdayBackground", true, true},   // Wednesday
    {5, "thursdayBackground", false, false},  // Thursday
    {6, "fridayBackground", true, false},     // Friday
    {7, "saturdayBackground", false, false},  // Saturday
    {1, "sundayBackground", false, false},    // Sunday
};

// Null for a number outside 1 to 7, such as 0; both callers test for it and then change nothing.
const DayTheme* ThemeFor(int weekday) {
  for (const DayTheme& day : kWeekdays)
    if (day.weekday == weekday) return &day;
  return nullptr;
}

}  // namespace

Kesu130Form::Kesu130Form(Platform& host, store::Registry& registry)
    : GameForm(Kesu130Layout(), kKesu130, host, registry), journey3Lit(element("journey3Lit")) {}

ui::PictureRef Kesu130Form::PictureOf(const char* holder) const {
  return std::string_view(holder) == "window" ? Picture.get() : element(holder).Picture.get();
}

void Kesu130Form::OnLoad() {
  if (const DayTheme* day = ThemeFor(host.Weekday())) {
    // Has to run before the window's own Picture is replaced below: on day 2 that very picture is
    // the source.
    idleBackground.Picture = PictureOf(day->background);
    if (day->blackCaption) begin.ForeColor = kBlack;
    if (day->greenThirdPlace) {
      rankName3.ForeColor = kDarkGreen;
      rankScore3.ForeColor = kDarkGreen;
    }
  }
  // journey3 and journey1 are designed visible at full size; zero height here and zero width below
  // keep them off the idle screen.
  journey3.Height = 0;
  Picture = idleBackground.Picture;
  host.Randomize();
  stage = game::kIdle;
  journey1.Width = 0;
  total = 0;
  endingStep = 0;

  storedVersion = StartRanking("Ver3");

  host.SetTopmost();
  focusButton.SetFocus();
}

// The date is read anew: the program may well run past midnight.
void Kesu130Form::ApplyWeekdayCaptionColour() {
  // Can only turn the caption black; on other days it keeps the colour it has, such as
  // StartRound's white.
  if (const DayTheme* day = ThemeFor(host.Weekday()); day && day->blackCaption) begin.ForeColor = kBlack;
}

void Kesu130Form::EditionClick(ui::Element& e) {
  if (&e == &begin || &e == &focusButton) StartRound();
}

// Between stages the caption is white whatever the day.
void Kesu130Form::StartRound() {
  begin.ForeColor = kWhite;
  BeginStage();
}

void Kesu130Form::StageSetUp() {
  switch (stage) {
    case game::kFirstRound:
      stageBanner.Picture = bannerStage1.Picture;
      journey1.Width = 0;
      break;
    case game::kSecondRound:
      stageBanner.Picture = bannerStage2.Picture;
      break;
    case game::kThirdRound:
      stageBanner.Picture = bannerStage3.Picture;
      journey2.Left = kKesu130.parkedJourney2Left;
      break;
    case game::kLastRound:
      // Restarted, so the last stage's banner stays up for a full interval.
      bannerTimer.Enabled = false;
      stageBanner.Picture = bannerStage4.Picture;
      bannerTimer.Enabled = true;
      journey3.Height = 0;
      break;
    default:
      break;
  }
}

void Kesu130Form::OnRankingOrCancelClick() {
  // Begin showing means the label acts as the ranking button; otherwise it cancels.
  if (begin.Visible) {
    ShowRanking();
    return;
  }
  ApplyWeekdayCaptionColour();
  CancelGame();
}

void Kesu130Form::ShowBeginButton() {
  ApplyWeekdayCaptionColour();
  begin.Visible = true;
  focusButton.Visible = true;
  // Focus comes last, once the button is visible again.
  focusButton.SetFocus();
}

}  // namespace kelvaro::editions
