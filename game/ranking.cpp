// Game over and the top-three ranking.
#include <algorithm>

#include "game/game_form.h"
#include "game/number_text.h"
#include "game/pacer.h"
#include "game/placements.h"
#include "text/utf8.h"
#include "ui/style.h"

namespace kelvaro::game {

namespace {

constexpr const char* kGameOverSentence = " 分  要知道伤心总是难免的 ,你又何苦一错再错......     ";

// Characters of valid UTF-8: every byte but the continuation bytes starts one.
std::size_t Characters(const std::string& text) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return characters;
}

// The stored name carries as many trailing blanks as it has characters.
std::string Padded(const std::string& name) { return name + std::string(Characters(name), ' '); }

// Another program may have written anything under these names; the window
// only ever holds valid text.
std::string NameFrom(std::optional<std::string> text) {
  if (text) *text = kelvaro::text::ValidUtf8(*text);
  return Trimmed(text);
}

// The most characters a name box takes (both hosts' boxes stop there).
constexpr std::size_t kLongestTypedName = 32767;

// A name longer than any name box lets a player type was put in the store by
// another hand. It is shown cut to what its label has room for, counting every
// character at least a pixel wide, so no host lays out a megabyte of text that
// nobody can see.
std::string Shown(const std::string& name, const ui::Element& label) {
  if (Characters(name) <= kLongestTypedName) return name;
  const std::size_t room = static_cast<std::size_t>(std::max(label.Width.get(), 0)) / ui::kTwipsPerPixel;
  std::size_t end = 0;
  for (std::size_t kept = 0; end < name.size(); ++end) {
    if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80 && kept++ == room) break;
  }
  return name.substr(0, end);
}

}  // namespace

void GameForm::GameOver() {
  host.MsgBox(SpacedDecimal(total) + kGameOverSentence, "Game Over", Platform::kInformation);
  if (total > bestScore3) UpdateRanking();
  ReturnToIdle();
  ShowRanking();
  ShowBeginButton();
}

// Start-up reads the ranking in the scope that writes the first start's
// defaults: a program killed in between leaves a first start still to do or all
// seven values, and another program's scope is never seen half done.
std::string GameForm::StartRanking(const char* marker) {
  store::Registry::Transaction scope(registry);
  std::string stored = ReadRegString(marker).value_or("");
  if (stored.empty()) {
    for (const Setting& s : edition_.firstStart) WriteRegString(s.name, s.text);
  }
  TakeRanking(ReadStoredRanking());
  return stored;
}

GameForm::StoredRanking GameForm::ReadStoredRanking() {
  StoredRanking stored;
  for (int i = 0; i < 3; ++i) {
    stored[i] = ReadRegString(edition_.scoreValues[i]);
    stored[3 + i] = ReadRegString(edition_.nameValues[i]);
  }
  return stored;
}

void GameForm::TakeRanking(const StoredRanking& stored) {
  bestScore1 = ScoreFromText(stored[0]);
  bestScore2 = ScoreFromText(stored[1]);
  bestScore3 = ScoreFromText(stored[2]);
  bestName1 = NameFrom(stored[3]);
  bestName2 = NameFrom(stored[4]);
  bestName3 = NameFrom(stored[5]);
  storedRanking_ = stored;
}

// The name is asked for outside the store's scope: a scope never waits for a
// player. Inside it the ranking is read again, so a place that the other copy
// of the program took meanwhile is kept, and the total goes where it belongs
// now; one transaction, so a crash never leaves new scores beside old names.
// What the store holds afterwards is kept as read, not as written: a store that
// refuses the writes still holds the old ranking, and the next game over must
// not take that for the other copy's and lose this game's place.
void GameForm::UpdateRanking() {
  const std::int16_t t = total;
  if (t > bestScore3) {
    Picture = lastRoundBackground.Picture;
    const Placement& place = PlacementFor(t, bestScore1, bestScore2, bestScore3);
    playerName = host.InputBox(place.Prompt(), "最佳排名");
  }
  store::Registry::Transaction all(registry);
  const StoredRanking before = ReadStoredRanking();
  if (before != storedRanking_) TakeRanking(before);
  if (t > bestScore3) PlaceTotal(t, PlacementFor(t, bestScore1, bestScore2, bestScore3).moves);
  const std::string texts[6] = {PlainDecimal(bestScore1), PlainDecimal(bestScore2), PlainDecimal(bestScore3),
                                Padded(bestName1),        Padded(bestName2),        Padded(bestName3)};
  for (int i = 0; i < 6; ++i) {
    WriteRegString(i < 3 ? edition_.scoreValues[i] : edition_.nameValues[i - 3], texts[i]);
  }
  const StoredRanking after = ReadStoredRanking();
  storedRanking_ = all.End() ? after : before;
}

void GameForm::PlaceTotal(std::int16_t t, Moves moves) {
  switch (moves) {
    case Moves::IntoFirst:
      bestScore3 = bestScore2, bestName3 = bestName2;
      bestScore2 = bestScore1, bestName2 = bestName1;
      bestScore1 = t, bestName1 = playerName;
      break;
    case Moves::IntoSecond:
      bestScore3 = bestScore2, bestName3 = bestName2;
      bestScore2 = t, bestName2 = playerName;
      break;
    case Moves::IntoThird:
      bestScore3 = t, bestName3 = playerName;
      break;
  }
}

void GameForm::ShowRanking() {
  rankScore1.Caption = SpacedDecimal(bestScore1) + " 分";
  rankScore2.Caption = SpacedDecimal(bestScore2) + " 分";
  rankScore3.Caption = SpacedDecimal(bestScore3) + " 分";
  rankName1.Caption = "第一高手  " + Shown(bestName1, rankName1);
  rankName2.Caption = "第二高手  " + Shown(bestName2, rankName2);
  rankName3.Caption = "第三高手  " + Shown(bestName3, rankName3);
  rankScore3.Visible = false;
  rankScore2.Visible = false;
  rankScore1.Visible = false;
  rankName1.Visible = false;
  rankName2.Visible = false;
  rankName3.Visible = true;
  Slide(rankName3, 300, 3600, 2600);
  rankName2.Visible = true;
  Slide(rankName2, 300, 2200, 1800);
  rankName1.Visible = true;
  Slide(rankName1, 200, 1500, 1000);
  rankScore3.Visible = true;
  rankScore2.Visible = true;
  rankScore1.Visible = true;
}

// Down one twip at a time past the turning point, then up to rest just above
// the rest value.
void GameForm::Slide(ui::Element& label, int start, int turn, int rest) {
  Pacer pace(host, (turn - start) + (turn - rest) + 2, 500);
  label.Top = start;
  while (label.Top <= turn) {
    label.Top += 1;
    pace.Step();
  }
  while (label.Top >= rest) {
    label.Top -= 1;
    pace.Step();
  }
}

}  // namespace kelvaro::game
