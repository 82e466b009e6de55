#include "game/game_form.h"

#include <cmath>

#include "game/number_text.h"
#include "text/utf8.h"

namespace kelvaro::game {

GameForm::GameForm(const ui::WindowDef& layout, const Edition& edition, Platform& host, store::Registry& registry)
    : ui::Form(layout), hitsCaption(element("hitsCaption")), hitsValue(element("hitsValue")),
      totalCaption(element("totalCaption")), totalValue(element("totalValue")), timeCaption(element("timeCaption")),
      countdown(element("countdown")), rankingOrCancel(element("rankingOrCancel")), version(element("version")),
      panelRule(element("panelRule")), panelRuleShade(element("panelRuleShade")), letter(element("letter")),
      hotSpot(element("hotSpot")), begin(element("begin")), focusButton(element("focusButton")),
      aboutPlate(element("aboutPlate")), rankName1(element("rankName1")), rankName2(element("rankName2")),
      rankName3(element("rankName3")), rankScore1(element("rankScore1")), rankScore2(element("rankScore2")),
      rankScore3(element("rankScore3")), stageBanner(element("stageBanner")), bannerStage1(element("bannerStage1")),
      bannerStage2(element("bannerStage2")), bannerStage3(element("bannerStage3")),
      bannerStage4(element("bannerStage4")), roundBackground(element("roundBackground")),
      lastRoundBackground(element("lastRoundBackground")), idleBackground(element("idleBackground")),
      journey1(element("journey1")), journey2(element("journey2")), journey3(element("journey3")),
      reward(element("reward")), fallTimer(timer("fallTimer")), countdownTimer(timer("countdownTimer")),
      bannerTimer(timer("bannerTimer")), animationTimer(timer("animationTimer")), flashTimer(timer("flashTimer")),
      host(host), registry(registry), edition_(edition) {}

std::optional<std::string> GameForm::ReadRegString(const char* name) {
  return registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kSettingsKey, name);
}

void GameForm::WriteRegString(const char* name, const std::string& text) {
  registry.WriteRegString(store::HKEY_LOCAL_MACHINE, kSettingsKey, name, text);
}

void GameForm::ElementClick(ui::Element& e) {
  if (&e == &hotSpot)
    OnHotSpotClick();
  else if (&e == &version)
    OnVersionClick();
  else if (&e == &rankingOrCancel)
    OnRankingOrCancelClick();
  else
    EditionClick(e);
}

void GameForm::TimerTick(ui::Timer& t) {
  if (&t == &fallTimer)
    OnFallTick();
  else if (&t == &countdownTimer)
    OnCountdownTick();
  else if (&t == &bannerTimer)
    OnBannerTick();
  else if (&t == &animationTimer)
    OnAnimationTick();
  else if (&t == &flashTimer)
    OnFlashTick();
}

// --- the falling letter -------------------------------------------------------

// A random letter at a random place along the top, falling at 100 to 199
// twips a tick; too near either edge it starts in the middle instead.
void GameForm::NewLetter() {
  constexpr int kTop = 410, kLeftBound = 300, kMiddle = 3000;
  letter.Caption = std::string(1, static_cast<char>('a' + static_cast<int>(host.Rnd() * 26)));
  fallStep = static_cast<std::int16_t>(std::floor(host.Rnd() * 100 + 100));
  int left = static_cast<int>(std::floor(host.Rnd() * Width));
  if (left > edition_.letterRightBound || left < kLeftBound) left = kMiddle;
  letter.Left = left;
  letter.Top = kTop;
}

void GameForm::OnFallTick() {
  letter.Top += fallStep;
  if (letter.Top > Height) NewLetter();
}

void GameForm::OnKey(int code) {
  const bool match = code >= 0 && code <= 255 && letter.Caption == std::string(1, static_cast<char>(code));
  if (!match) {
    host.Beep();
    return;
  }
  NewLetter();
  hits = static_cast<std::int16_t>(hits + 1);
  total = static_cast<std::int16_t>(total + 1);
  hitsValue.Caption = PlainDecimal(hits);
  totalValue.Caption = PlainDecimal(total);
}

// --- panel, about box, banner, hot spot ---------------------------------------

// The panel goes with the letter and the ranking: nothing but pictures stays.
void GameForm::HidePanel() {
  for (ui::Element* e : {&letter, &hitsCaption, &timeCaption, &hitsValue, &countdown, &version, &totalValue,
                         &totalCaption, &rankingOrCancel, &rankName1, &rankName2, &rankName3, &rankScore3, &rankScore2,
                         &rankScore1, &panelRule, &panelRuleShade})
    e->Visible = false;
}

// The ranking stays hidden; journey2 goes back beyond the right edge.
void GameForm::ShowPanel() {
  for (ui::Element* e : {&letter, &hitsCaption, &timeCaption, &hitsValue, &countdown, &version, &totalValue,
                         &totalCaption, &rankingOrCancel, &panelRule, &panelRuleShade})
    e->Visible = true;
  journey2.Left = edition_.parkedJourney2Left;
}

// The about plate for a second. In edition 1.33 it waits out of sight below
// the window and comes up beside the panel's right end for that second.
void GameForm::OnVersionClick() {
  constexpr int kShownTop = 600, kShownLeft = 4580, kParkedTop = 10000, kParkedLeft = 2500;
  if (edition_.aboutMovesBanner) {
    aboutPlate.Top = kShownTop;
    aboutPlate.Left = kShownLeft;
  }
  aboutPlate.Visible = true;
  host.RepaintNow();
  host.Pause(1000);  // the player gets a look at the banner; nothing else happens meanwhile
  aboutPlate.Visible = false;
  if (edition_.aboutMovesBanner) {
    aboutPlate.Top = kParkedTop;
    aboutPlate.Left = kParkedLeft;
  }
}

void GameForm::OnBannerTick() { stageBanner.Visible = false; }

// --- back to the idle screen ----------------------------------------------------

void GameForm::ReturnToIdle() {
  stage = kIdle;
  hits = 0;
  total = 0;
  Picture = idleBackground.Picture;
  rankingOrCancel.Caption = "排名";
}

void GameForm::EndingToIdle() {
  ReturnToIdle();
  ShowPanel();
  if (hotSpotMark != 6) ShowRanking();
  hotSpotMark = 0;
}

void GameForm::OnHotSpotClick() {
  Picture = lastRoundBackground.Picture;
  hotSpotMark = 6;
  BeginEnding();
}

}  // namespace kelvaro::game
