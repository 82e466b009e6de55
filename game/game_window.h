#pragma once
// The game window both programs share: its fields, the falling letter, the
// countdown and its verdicts, game over and the ranking, the score panel, the
// about box and the hot spot. Each edition derives from it and supplies its
// start-up, round start, stage animation and ending.
#include <cstdint>
#include <optional>
#include <string>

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
  const char* beginButton;     // the visible Begin button
  const char* roundSeconds;    // the countdown's start
  int ib1Step, ib2Step, ib3Step;  // twips per tick of the transitions after rounds 1, 2, 3
  int ib3Limit;                   // ib3 grows while its height is at most this
  int letterRightBound;        // a letter drawn further right restarts at 3000
  int parkedIb2Left;           // where ShowPanel puts ib2, just beyond the right edge
  bool bannerTimerAfterRound;  // the round end switches Timer3 on again
  bool aboutMovesBanner;       // the about box shows ZQ up in the window, then parks it
};

inline constexpr const char* kSettingsKey = "Software\\mtq\\kesu";

class GameWindow : public ui::Form {
 public:
  // Field values, for tests and diagnostics; the game itself uses the fields.
  std::int16_t score() const { return Score; }
  std::int16_t total() const { return Total; }
  std::int16_t stage() const { return Stage; }
  std::int16_t formClicks() const { return FormClicks; }
  std::int16_t shortcutMark() const { return ShortcutMark; }
  std::int16_t best(int place) const { return place == 1 ? Best1 : place == 2 ? Best2 : Best3; }
  const std::string& bestName(int place) const {
    return place == 1 ? BestName1 : place == 2 ? BestName2 : BestName3;
  }

 protected:
  GameWindow(const ui::WindowDef& layout, const Edition& edition, Platform& host,
             store::Registry& registry);

  // --- fields ----------------------------------------------------------------
  std::int16_t Score = 0;
  std::int16_t FallStep = 0;
  std::int16_t Stage = 0;
  std::int16_t FormClicks = 0;
  std::int16_t ShortcutMark = 0;
  std::int16_t Total = 0;
  std::int16_t Best1 = 0, Best2 = 0, Best3 = 0;
  std::string BestName1, BestName2, BestName3;
  std::string PlayerName;

  // --- elements both windows have ------------------------------------------
  ui::Element &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9,
      &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16;
  ui::Element &Line1, &Line3, &Command2, &ZQ;
  ui::Element &in0, &in1, &in2, &in3, &in4, &id1, &id2, &id3, &ib1, &ib2, &ib3, &beauty;
  ui::Timer &Timer1, &Timer2, &Timer3, &Timer4, &Timer5;
  ui::Element& BeginButton;  // Command1 in edition 1.33, command1 in the standard edition

  Platform& host;

  // --- settings -------------------------------------------------------------
  std::optional<std::string> ReadRegString(const char* name);
  void WriteRegString(const char* name, const std::string& text);
  store::Registry& registry;

  // --- shared procedures ----------------------------------------------------
  void NewLetter();
  void Timer1_Timer();
  void Form_KeyPress(int code) override;
  void Timer2_Timer();
  void GameOver();
  void UpdateRanking();
  void ShowRanking();
  void HidePanel();
  void ShowPanel();
  void Timer3_Timer();
  void Label6_Click();
  void Label7_Click();
  void LoadRanking();
  void WriteFirstStartDefaults();
  // The round start both Begin buttons share; the edition sets up the stage's pictures.
  void BeginStage();
  // Cancel through Label10 while a round runs: back to the idle screen.
  void CancelGame();
  // The ending's first step in both editions: its pages wait below the window.
  void ParkEndingPictures();
  // One tick of the picture uncovered after a passed round (Stage 0 to 2);
  // false when Stage names no such transition.
  bool TransitionTick();
  std::string ReadName(const char* name);

  // --- what each edition supplies --------------------------------------------
  virtual void BeginEnding() = 0;
  virtual void Label10_Click() = 0;
  virtual void Timer4_Timer() = 0;
  virtual void Timer5_Timer() {}
  // The last step of GameOver: offer Begin for a new game.
  virtual void ShowBeginButton() = 0;
  // The banner and the geometry that hides earlier pictures, by the new Stage.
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
  const Edition& edition_;
};

}  // namespace kelvaro::game
