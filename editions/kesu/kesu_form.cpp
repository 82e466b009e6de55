/*
 * Supplies what edition 1.33 adds to the shared GameForm: its settings, its start-up, its click
 * routing and the set-up of each stage. The constructor hands layout and settings to the base,
 * then looks up the edition's own elements by name. OnLoad picks one of two looks and puts window
 * and journey pages into their idle state; later clicks arrive through EditionClick and
 * OnRankingOrCancelClick, and StageSetUp reads stage to choose the banner and re-park the pages.
 * The stage, endingStep and screenWidth set here also steer the ending.
 */
#include "editions/kesu/kesu_form.h"

#include <cmath>

#include "editions/kesu/kesu_layout.h"
#include "game/number_text.h"

namespace kelvaro::editions {

namespace {

// Positions and steps are in twips. parkedJourney2Left has a second reader in StageSetUp: at 7355
// the page lies 155 twips past the right edge of the 7200-wide window.
constexpr game::Edition kKesu{
    .scoreValues = {"kesu4", "kesu5", "kesu6"},
    .nameValues = {"name4", "name5", "name6"},
    .firstStart = {{"kesu4", "100"},
                   {"kesu5", "60"},
                   {"kesu6", "30"},
                   {"Ver2", "1.33"},
                   {"Name4", "沙滩排球    "},
                   {"Name5", "一字千金    "},
                   {"Name6", "花太香   "}},
    .roundSeconds = "30",
    .journey1Step = 20,
    .journey2Step = 30,
    .journey3Step = 20,
    .journey3Limit = 5800,
    .letterRightBound = 6800,
    .parkedJourney2Left = 7355,
    .bannerTimerAfterRound = true,
    .aboutMovesBanner = true,
};

}  // namespace

// The base must be built from KesuLayout() first, because each element() call finds its element by
// the name given in that table. Renaming an entry there means renaming it here too.
KesuForm::KesuForm(Platform& host, store::Registry& registry)
    : GameForm(KesuLayout(), kKesu, host, registry), verse1(element("verse1")), verse2(element("verse2")),
      verse3(element("verse3")), verse4(element("verse4")), verse5(element("verse5")), verse6(element("verse6")),
      verse7(element("verse7")), endingClickArea(element("endingClickArea")), unusedImage(element("unusedImage")) {}

// The look alternates through the stored value c1. If it reads empty or "0", the designed idle
// background and begin picture stay and "1" is written; the next start reads "1", takes the other
// look and writes "0". lookToggle keeps the value that was read, not the one written.
void KesuForm::OnLoad() {
  lookToggle = game::Trimmed(ReadRegString("c1"));
  if (!lookToggle.empty() && lookToggle != "0") {
    // The form's own picture has to be saved into idleBackground before the assignment below the
    // branch copies idleBackground back over Picture; in the other order this look would be lost.
    idleBackground.Picture = Picture;
    begin.Picture = focusButton.Picture;
    WriteRegString("c1", "0");
  } else {
    WriteRegString("c1", "1");
  }
  Picture = idleBackground.Picture;

  // Screen width in pixels: 15360 twips at 15 twips per pixel gives 1024. Both figures are rounded
  // first, and a zero twips-per-pixel gives width 0 instead of a division by zero.
  const long twips = std::lround(host.ScreenWidthTwips());
  const long perPixel = std::lround(host.TwipsPerPixelX());
  screenWidth = static_cast<std::int16_t>(perPixel != 0 ? twips / perPixel : 0);
  if (screenWidth == game::kSmallScreenWidth) {
    Top = kSmallScreenTop;
    Left = kSmallScreenLeft;
  }
  Width = game::kWindowWidth;
  Height = game::kWindowHeight;

  host.Randomize();
  stage = game::kIdle;
  // The layout gives journey1 and journey3 their full size over the window, so one is collapsed to
  // no width and the other to no height. journey2 needs nothing here, as it starts beyond the
  // right edge.
  journey1.Width = 0;
  total = 0;
  journey3.Height = 0;
  endingStep = 0;

  StartRanking("Ver2");

  host.SetTopmost();
  // focusButton sits at left 8000, outside the window, so it can hold the focus without being
  // seen.
  focusButton.SetFocus();
}

// Elements are told apart by address, and a click on any other element is ignored here.
// endingClickArea starts below the window and comes within reach once BeginEnding moves it to the
// top.
void KesuForm::EditionClick(ui::Element& e) {
  if (&e == &begin)
    OnBeginClick();
  else if (&e == &endingClickArea)
    OnEndingClick();
}

void KesuForm::OnBeginClick() { BeginStage(); }

// Each case also puts away the page used before it: the second round returns journey1 to its
// resting top, the third parks journey2 again. Any other stage leaves banner and pages as they
// are.
void KesuForm::StageSetUp() {
  switch (stage) {
    case game::kFirstRound:
      stageBanner.Picture = bannerStage1.Picture;
      journey1.Width = 0;
      break;
    case game::kSecondRound:
      stageBanner.Picture = bannerStage2.Picture;
      journey1.Top = kJourney1RestTop;
      break;
    case game::kThirdRound:
      stageBanner.Picture = bannerStage3.Picture;
      journey2.Left = kKesu.parkedJourney2Left;
      journey2.Top = kJourney2RestTop;
      break;
    case game::kLastRound:
      stageBanner.Picture = bannerStage4.Picture;
      // Only the strip that hangs behind the top edge: nothing shows yet.
      journey3.Height = -kJourney3RestTop;
      // Height 750 at top -750 puts the lower edge exactly at 0, so any further growth in height
      // uncovers the page from the window's top edge downwards.
      journey3.Top = kJourney3RestTop;
      break;
    default:
      break;
  }
}

// One label serves two purposes, and begin's visibility decides which: while begin shows, the
// click opens the ranking, otherwise it cancels the game.
void KesuForm::OnRankingOrCancelClick() {
  if (begin.Visible) {
    ShowRanking();
    return;
  }
  bannerTimer.Enabled = true;
  CancelGame();
}

void KesuForm::ShowBeginButton() { begin.Visible = true; }

}  // namespace kelvaro::editions
