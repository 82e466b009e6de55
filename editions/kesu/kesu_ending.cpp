// Edition 1.33's transitions between stages and its ending. The ending turns
// the window into a tall, untitled one and shows a page per click: journey1
// scrolls up, then journey2, then journey3 unrolls; the fourth page writes
// the verses strip by strip; a click on it brings the reward up, and the
// last click returns the window to rest with the ranking.
#include "editions/kesu/kesu_form.h"
#include "game/pacer.h"

namespace kelvaro::editions {

namespace {

using game::kBelowTheWindow;
using game::kPageHeight;
using game::kRightOfTheWindow;
using game::kWindowHeight;
using game::kWindowWidth;

// The ending's window is tall enough for a whole page and reaches a little
// above the screen's top edge.
constexpr int kTallWindowTop = -260;
constexpr int kTallWindowHeight = 11800;
constexpr int kTallWindowLeft = 4000;
// The click area covers all of the tall window.
constexpr int kClickAreaHeight = 12000;

// The verse page: from kFirstVerse on each value of stage reveals one strip;
// kVersesDone follows the seventh.
enum : std::int16_t { kFirstVerse = game::kLastRound + 1, kVersesDone = kFirstVerse + 7 };
constexpr int kVerseRevealTick = 20, kTransitionTick = 8;  // ms
constexpr int kVerseGrowth = 15;                           // twips per tick

}  // namespace

void KesuForm::TransitionDone() {
  begin.Visible = true;
  animationTimer.Enabled = false;
}

void KesuForm::OnAnimationTick() {
  HidePanel();
  if (TransitionTick()) return;
  if (stage == kVersesDone) {
    animationTimer.Interval = kTransitionTick;
    animationTimer.Enabled = false;
    return;
  }
  if (stage < kFirstVerse || stage >= kVersesDone) return;
  // The verse page: each strip widens from the left to its full width, then
  // the next one starts.
  const struct {
    ui::Element& strip;
    int fullWidth;
  } strips[] = {{verse1, 2400}, {verse2, 2385}, {verse3, 2400}, {verse4, 2400},
                {verse5, 2400}, {verse6, 2385}, {verse7, 2400}};
  if (stage == kFirstVerse) animationTimer.Interval = kVerseRevealTick;
  auto& [strip, fullWidth] = strips[stage - kFirstVerse];
  strip.Visible = true;
  if (strip.Width <= fullWidth)
    strip.Width += kVerseGrowth;
  else
    stage = static_cast<std::int16_t>(stage + 1);
}

void KesuForm::BeginEnding() {
  ParkEndingPictures();
  // The tall window, without a title.
  Caption = "";
  Top = kTallWindowTop;
  Left = screenWidth == game::kSmallScreenWidth ? kSmallScreenLeft : kTallWindowLeft;
  Height = kTallWindowHeight;
  Width = kWindowWidth;
  begin.Visible = false;
  for (ui::Timer* t : {&fallTimer, &countdownTimer, &bannerTimer, &animationTimer}) t->Enabled = false;
  // A round cut short by the hot spot leaves its letter behind: typed after
  // the ending it would count hits before the next game's first round.
  letter.Caption = "";
  HidePanel();
  {
    // journey1 scrolls up from below into the tall window: the first page.
    game::Pacer pace(host, kBelowTheWindow / 6 + 1, 800);
    while (journey1.Top >= 0) {
      journey1.Top -= 6;
      pace.Step();
    }
  }
  // From now on every click on the window turns a page.
  endingClickArea.Enabled = true;
  endingClickArea.Top = 0;
  endingClickArea.Left = 0;
  endingClickArea.Width = kWindowWidth;
  endingClickArea.Height = kClickAreaHeight;
  for (ui::Element* strip : {&verse1, &verse2, &verse3, &verse4, &verse5, &verse6, &verse7}) strip->Width = 1;
}

void KesuForm::OnEndingClick() {
  begin.Visible = false;
  HidePanel();
  switch (endingStep) {
    case 0: {
      // Page two: journey1 becomes the background, journey2 scrolls up over it.
      Picture = journey1.Picture;
      journey1.Width = 0;
      journey1.Top = kJourney1RestTop;
      journey2.Top = kBelowTheWindow;
      journey2.Left = 0;
      game::Pacer pace(host, kBelowTheWindow / 20 + 1, 600);
      while (journey2.Top >= 0) {
        journey2.Top -= 20;
        pace.Step();
      }
      Picture = journey2.Picture;
      journey2.Left = kRightOfTheWindow;
      journey2.Top = kJourney2RestTop;
      endingStep = 1;
      journey3.Left = 0;
      journey3.Top = 0;
      break;
    }
    case 1: {
      // Page three: journey3 unrolls downwards over journey2.
      {
        game::Pacer pace(host, kPageHeight / 10, 600);
        while (journey3.Height < kPageHeight) {
          journey3.Height += 10;
          pace.Step();
        }
      }
      // The click area takes over showing journey3 (one pixel to the left),
      // and the window's own background empties.
      Picture = endingClickArea.Picture;
      endingClickArea.Left = -15;
      endingClickArea.Picture = journey3.Picture;
      journey3.Height = 0;
      // Behind endingClickArea now: nothing of this second growth is seen.
      while (journey3.Height <= kPageHeight) journey3.Height += 60;
      journey3.Height = 0;
      journey3.Top = kJourney3RestTop;
      endingStep = 2;
      break;
    }
    case 2:
      // Page four: the verses are written one by one over the last round's
      // field (OnAnimationTick), with the about plate beside them.
      endingClickArea.Visible = false;
      endingClickArea.Left = 0;
      Picture = lastRoundBackground.Picture;
      endingStep = 3;
      aboutPlate.Visible = true;
      animationTimer.Enabled = true;
      stage = kFirstVerse;
      break;
    case 4:
      // Back to the window at rest, idle, with the ranking.
      HidePanel();
      Caption = "Kelvaro";
      State = ui::WindowState::Normal;
      if (screenWidth == game::kSmallScreenWidth) {
        Top = kSmallScreenTop;
        Left = kSmallScreenLeft;
      } else {
        Top = kAfterEndingTop;
        Left = kAfterEndingLeft;
      }
      Height = kWindowHeight;
      Width = kWindowWidth;
      endingClickArea.Enabled = false;
      endingClickArea.Picture = unusedImage.Picture;  // an empty picture
      endingClickArea.Top = kWindowHeight;
      endingStep = 0;
      bannerTimer.Enabled = true;
      EndingToIdle();
      ShowBeginButton();
      break;
    default:
      break;
  }
}

// Page five: a click anywhere on the verse page brings the reward up.
void KesuForm::OnWindowClick() {
  if (endingStep != 3) return;
  animationTimer.Enabled = false;
  aboutPlate.Visible = false;
  for (ui::Element* strip : {&verse1, &verse2, &verse3, &verse4, &verse5, &verse6, &verse7}) {
    strip->Visible = false;
    strip->Width = 1;
  }
  Picture = lastRoundBackground.Picture;
  endingClickArea.Picture = lastRoundBackground.Picture;
  lastRoundBackground.Picture = Picture;
  endingClickArea.Top = 0;
  {
    game::Pacer pace(host, kBelowTheWindow / 5 + 1, 800);
    while (reward.Top >= 0) {
      reward.Top -= 5;
      pace.Step();
    }
  }
  endingClickArea.Picture = reward.Picture;
  Picture = reward.Picture;
  reward.Top = kBelowTheWindow;
  endingClickArea.Visible = true;
  endingStep = 4;
}

}  // namespace kelvaro::editions
