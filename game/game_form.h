#pragma once
// The game window both programs share: its fields, the falling letter, the
// countdown and its verdicts, game over and the ranking, the score panel, the
// about box and the hot spot. Each edition derives from it and supplies its
// start-up, round start, stage animation and ending.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/placements.h"
#include "platform/platform.h"
#include "store/registry.h"
#include "ui/form.h"

namespace kelvaro::game {

struct Setting {
  const char* name;
  const char* text;
};

// What the editions differ in without differing in logic.
struct Edition {
  const char* scoreValues[3];  // registry value names of the three scores
  const char* nameValues[3];   // and of the three names
  Setting firstStart[7];       // written in this order when the marker is empty
  const char* roundSeconds;    // the countdown's start
  // Twips per tick of the transitions that uncover journey1, journey2 and journey3.
  int journey1Step, journey2Step, journey3Step;
  int journey3Limit;           // journey3 grows while its height is at most this
  int letterRightBound;        // a letter drawn further right restarts at 3000
  int parkedJourney2Left;      // where ShowPanel puts journey2, just beyond the right edge
  bool bannerTimerAfterRound;  // the round end switches bannerTimer on again
  bool aboutMovesBanner;       // the about box shows aboutPlate up in the window, then parks it
};

inline constexpr const char* kSettingsKey = "Software\\mtq\\kesu";

// What GameForm's `stage` holds: idle between games, else the round being played
// or whose transition runs. Edition 1.33's verse page counts on from there.
enum StageValue : std::int16_t { kIdle = -1, kFirstRound, kSecondRound, kThirdRound, kLastRound };

class GameForm : public ui::Form {
 public:
  // Field values, for tests and diagnostics; the game itself uses the fields.
  std::int16_t Hits() const { return hits; }
  std::int16_t Total() const { return total; }
  std::int16_t Stage() const { return stage; }
  std::int16_t EndingStep() const { return endingStep; }
  std::int16_t HotSpotMark() const { return hotSpotMark; }
  std::int16_t BestScore(int place) const { return place == 1 ? bestScore1 : place == 2 ? bestScore2 : bestScore3; }
  const std::string& BestName(int place) const { return place == 1 ? bestName1 : place == 2 ? bestName2 : bestName3; }

 protected:
  GameForm(const ui::WindowDef& layout, const Edition& edition, Platform& host, store::Registry& registry);

  // --- fields ----------------------------------------------------------------
  std::int16_t hits = 0;
  std::int16_t fallStep = 0;
  std::int16_t stage = 0;  // a StageValue, or an edition's own beyond kLastRound
  std::int16_t endingStep = 0;
  std::int16_t hotSpotMark = 0;
  std::int16_t total = 0;
  std::int16_t bestScore1 = 0, bestScore2 = 0, bestScore3 = 0;
  std::string bestName1, bestName2, bestName3;
  std::string playerName;

  // --- elements both windows have ------------------------------------------
  // The panel: hits and total with their captions, the countdown, the
  // ranking/cancel label, the version label and the rules under them.
  ui::Element &hitsCaption, &hitsValue, &totalCaption, &totalValue, &timeCaption, &countdown;
  ui::Element &rankingOrCancel, &version, &panelRule, &panelRuleShade;
  ui::Element &letter, &hotSpot, &begin, &focusButton, &aboutPlate;
  // The ranking, first place to third.
  ui::Element &rankName1, &rankName2, &rankName3, &rankScore1, &rankScore2, &rankScore3;
  ui::Element &stageBanner, &bannerStage1, &bannerStage2, &bannerStage3, &bannerStage4;
  ui::Element &roundBackground, &lastRoundBackground, &idleBackground;
  // The pictures uncovered after rounds 1 to 3 and the ending's pages.
  ui::Element &journey1, &journey2, &journey3, &reward;
  ui::Timer &fallTimer, &countdownTimer, &bannerTimer, &animationTimer, &flashTimer;

  Platform& host;

  // --- settings -------------------------------------------------------------
  std::optional<std::string> ReadRegString(const char* name);
  void WriteRegString(const char* name, const std::string& text);
  store::Registry& registry;

  // --- shared procedures ----------------------------------------------------
  void NewLetter();
  void OnFallTick();
  void OnKey(int code) override;
  void OnCountdownTick();
  void GameOver();
  void UpdateRanking();
  void ShowRanking();
  void HidePanel();
  void ShowPanel();
  void OnBannerTick();
  void OnHotSpotClick();
  void OnVersionClick();
  // Start-up's part of the store, in one scope: the first start's defaults when the
  // marker `marker` is empty, then the ranking. Gives the marker as it was read.
  std::string StartRanking(const char* marker);
  // The round start both Begin buttons share; the edition sets up the stage's pictures.
  void BeginStage();
  // Cancel through rankingOrCancel while a round runs: back to the idle screen.
  void CancelGame();
  // What every way back to the idle screen does (game over, a cancelled round,
  // both endings): no round and nothing counted, the ranking on offer again.
  void ReturnToIdle();
  // The ending's last page gives way to the idle screen with the panel, and the
  // ranking unless the hot spot opened the ending.
  void EndingToIdle();
  // The ending's first step in both editions: its pages wait below the window.
  void ParkEndingPictures();
  // One tick of the picture uncovered after a passed round (the first to the
  // third); false when stage names no such transition.
  bool TransitionTick();

  // --- what each edition supplies --------------------------------------------
  virtual void BeginEnding() = 0;
  virtual void OnRankingOrCancelClick() = 0;
  virtual void OnAnimationTick() = 0;
  virtual void OnFlashTick() {}
  // The last step of GameOver: offer Begin for a new game.
  virtual void ShowBeginButton() = 0;
  // The banner and the geometry that hides earlier pictures, by the new stage.
  virtual void StageSetUp() = 0;
  // A transition has uncovered its picture: offer Begin for the next round.
  virtual void TransitionDone() = 0;
  // Clicks on the edition's own elements (its Begin buttons, its ending).
  virtual void EditionClick(ui::Element& /*e*/) {}

  void ElementClick(ui::Element& e) override;
  void TimerTick(ui::Timer& t) override;

 private:
  void RoundEnd();
  void StageBonus();
  void Slide(ui::Element& label, int start, int turn, int rest);
  // The six ranking values as stored (scores, then names), and taking them as the ranking.
  using StoredRanking = std::array<std::optional<std::string>, 6>;
  StoredRanking ReadStoredRanking();
  void TakeRanking(const StoredRanking& stored);
  void PlaceTotal(std::int16_t t, Moves moves);
  const Edition& edition_;
  // The ranking values as this window last read or wrote them: the other copy of the
  // program has changed the ranking since when the store holds something else.
  StoredRanking storedRanking_;
};

}  // namespace kelvaro::game
