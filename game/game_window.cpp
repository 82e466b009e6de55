/*
 * Routes the window's clicks and timer ticks to their handlers, keeps the letter falling, counts
 * typed hits, and reads and writes the ranking in the registry. NewLetter puts a letter into
 * Label1, Timer1_Timer moves it down, and Form_KeyPress compares the typed key with its caption,
 * so that caption is the state the three share. Clicks the shared window doesn't know go on to the
 * edition. The Edition record supplies the names, limits and switches that vary.
 */
#include "game/game_window.h"

#include <cmath>

#include "game/number_text.h"
#include "game/utf8.h"

namespace kelvaro::game {

// The references are bound by name, so the base Form has to be built from the layout first.
// BeginButton is bound by the name the edition gives. The Edition is held by reference and must
// outlive the window.
GameWindow::GameWindow(const ui::WindowDef& layout, const Edition& edition, Platform& host,
                       store::Registry& registry)
    : ui::Form(layout),
      Label1(element("Label1")), Label2(element("Label2")), Label3(element("Label3")),
      Label4(element("Label4")), Label5(element("Label5")), Label6(element("Label6")),
      Label7(element("Label7")), Label8(element("Label8")), Label9(element("Label9")),
      Label10(element("Label10")), Label11(element("Label11")), Label12(element("Label12")),
      Label13(element("Label13")), Label14(element("Label14")), Label15(element("Label15")),
      Label16(element("Label16")), Line1(element("Line1")), Line3(element("Line3")),
      Command2(element("Command2")), ZQ(element("ZQ")), in0(element("in0")), in1(element("in1")),
      in2(element("in2")), in3(element("in3")), in4(element("in4")), id1(element("id1")),
      id2(element("id2")), id3(element("id3")), ib1(element("ib1")), ib2(element("ib2")),
      ib3(element("ib3")), beauty(element("beauty")), Timer1(timer("Timer1")),
      Timer2(timer("Timer2")), Timer3(timer("Timer3")), Timer4(timer("Timer4")),
      Timer5(timer("Timer5")), BeginButton(element(edition.beginButton)), host(host),
      registry(registry), edition_(edition) {}

std::optional<std::string> GameWindow::ReadRegString(const char* name) {
  return registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kSettingsKey, name);
}

void GameWindow::WriteRegString(const char* name, const std::string& text) {
  registry.WriteRegString(store::HKEY_LOCAL_MACHINE, kSettingsKey, name, text);
}

// Another program may have written anything under these names; the window
// only ever holds valid text.
std::string GameWindow::ReadName(const char* name) {
  std::optional<std::string> text = ReadRegString(name);
  if (text) *text = ValidUtf8(*text);
  return Trimmed(text);
}

// A missing name becomes "" and a missing score 0, so an empty store still gives a usable ranking.
void GameWindow::LoadRanking() {
  BestName1 = ReadName(edition_.nameValues[0]);
  BestName2 = ReadName(edition_.nameValues[1]);
  BestName3 = ReadName(edition_.nameValues[2]);
  Best1 = ScoreFromText(ReadRegString(edition_.scoreValues[0]));
  Best2 = ScoreFromText(ReadRegString(edition_.scoreValues[1]));
  Best3 = ScoreFromText(ReadRegString(edition_.scoreValues[2]));
}

void GameWindow::WriteFirstStartDefaults() {
  // The writes share one transaction, which ends when `all` goes out of scope on return.
  store::Registry::Transaction all(registry);
  for (const Setting& s : edition_.firstStart) WriteRegString(s.name, s.text);
}

void GameWindow::ElementClick(ui::Element& e) {
  // Elements are told apart by address, not by name or caption.
  if (&e == &Label6)
    Label6_Click();
  else if (&e == &Label7)
    Label7_Click();
  else if (&e == &Label10)
    Label10_Click();
  else
    EditionClick(e);
}

void GameWindow::TimerTick(ui::Timer& t) {
  if (&t == &Timer1)
    Timer1_Timer();
  else if (&t == &Timer2)
    Timer2_Timer();
  else if (&t == &Timer3)
    Timer3_Timer();
  else if (&t == &Timer4)
    Timer4_Timer();
  else if (&t == &Timer5)
    Timer5_Timer();
}

// --- the falling letter -------------------------------------------------------

void GameWindow::NewLetter() {
  // A draw of 0.5 gives 13, the letter 'n'. The draw has to stay below 1, or the result would pass
  // 'z'.
  Label1.Caption = std::string(1, static_cast<char>('a' + static_cast<int>(host.Rnd() * 26)));
  // Between 100 and 199 twips per tick for draws from 0 up to 1; 0.5 gives 150.
  FallStep = static_cast<std::int16_t>(std::floor(host.Rnd() * 100 + 100));
  int left = static_cast<int>(std::floor(host.Rnd() * Width));
  // With a width of 7200 and a right bound of 6800, a draw of 0.5 lands at 3600 and stays, while
  // 0.02 lands at 144 and is moved to 3000.
  if (left > edition_.letterRightBound || left < 300) left = 3000;
  Label1.Left = left;
  Label1.Top = 410;
}

void GameWindow::Timer1_Timer() {
  Label1.Top += FallStep;
  // A letter that falls out is replaced without touching Score or Total. At 150 twips per tick in
  // a window 5115 high, that happens on the 32nd tick, at 5210.
  if (Label1.Top > Height) NewLetter();
}

void GameWindow::Form_KeyPress(int code) {
  // The range test comes before the narrowing: code 353 would otherwise turn into 'a'. Case
  // counts, and an empty caption matches no key.
  const bool match = code >= 0 && code <= 255 && Label1.Caption == std::string(1, static_cast<char>(code));
  if (!match) {
    host.Beep();
    return;
  }
  NewLetter();
  Score = static_cast<std::int16_t>(Score + 1);
  Total = static_cast<std::int16_t>(Total + 1);
  Label4.Caption = PlainDecimal(Score);
  Label8.Caption = PlainDecimal(Total);
}

// --- panel, about box, banner, hot spot ---------------------------------------

void GameWindow::HidePanel() {
  // Label6 isn't in this list, so hiding the panel leaves the hot spot as it was.
  for (ui::Element* e : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label7, &Label8, &Label9,
                         &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16,
                         &Line1, &Line3})
    e->Visible = false;
}

void GameWindow::ShowPanel() {
  // Shorter than HidePanel's list: Label11 to Label16 stay hidden here.
  for (ui::Element* e : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label7, &Label8, &Label9,
                         &Label10, &Line1, &Line3})
    e->Visible = true;
  ib2.Left = edition_.parkedIb2Left;
}

void GameWindow::Label7_Click() {
  if (edition_.aboutMovesBanner) {
    ZQ.Top = 600;
    ZQ.Left = 4580;
  }
  ZQ.Visible = true;
  // The pause blocks this handler, so the banner has to be painted before it starts.
  host.RepaintNow();
  host.Pause(1000);  // the player gets a look at the banner; nothing else happens meanwhile
  ZQ.Visible = false;
  if (edition_.aboutMovesBanner) {
    ZQ.Top = 10000;
    ZQ.Left = 2500;
  }
}

// The timer isn't stopped here; further ticks just hide in0 again.
void GameWindow::Timer3_Timer() { in0.Visible = false; }

void GameWindow::Label6_Click() {
  Picture = id2.Picture;
  // Set before the ending begins; edition 1.33 tests for 6 on the way back to the idle screen and
  // then leaves the ranking closed.
  ShortcutMark = 6;
  BeginEnding();
}

}  // namespace kelvaro::game
