#pragma once
// Ranking writes the way the programs make them: whole games on the headless host,
// each ended by 60 or more hits in the first round, which pays four times the hits as
// the total and writes the ranking through the game's own procedure. Game g types
// 60 + g hits, so its total, 4 (60 + g), says which game made it, and the player
// types g as the name. A ranking written whole pairs every name with its game's total
// (or a first-start name with its default score); a ranking torn between two writes
// does not. Shared by the Linux tests, which fork, and the Windows writer, which the
// Wine scripts start and kill.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "editions/kesu/kesu_form.h"
#include "editions/kesu130/kesu130_form.h"
#include "game/number_text.h"
#include "platform/headless/headless_host.h"
#include "store/registry.h"

namespace kelvaro::testing {

struct DefaultPlace {
  const char* name;
  int score;
};

struct KesuProgram {
  using Form = editions::KesuForm;
  static constexpr int kRoundMs = 30000;
  static constexpr const char* kMarker = "Ver2";
  static constexpr const char* kScores[3] = {"kesu4", "kesu5", "kesu6"};
  static constexpr const char* kNames[3] = {"name4", "name5", "name6"};
  static constexpr DefaultPlace kDefaults[3] = {{"沙滩排球", 100}, {"一字千金", 60}, {"花太香", 30}};
};

struct Kesu130Program {
  using Form = editions::Kesu130Form;
  static constexpr int kRoundMs = 33000;
  static constexpr const char* kMarker = "Ver3";
  static constexpr const char* kScores[3] = {"kesu7", "kesu8", "kesu9"};
  static constexpr const char* kNames[3] = {"name7", "name8", "name9"};
  static constexpr DefaultPlace kDefaults[3] = {{"最终幻想", 100}, {"飞花飘叶", 60}, {"等待着", 30}};
};

inline constexpr const char* kRankingKey = "Software\\mtq\\kesu";
// The last game whose total still fits the game's 16-bit counters.
inline constexpr long kLastGame = 32767 / 4 - 60;

inline int TotalOfGame(long game) { return static_cast<int>(4 * (60 + game)); }

// One run of the program, from its start-up to the ranking written at the ending.
// `atNamePrompt` runs while the name prompt is open: the ranking write follows at once.
template <class Program>
void PlayRankingGame(store::Registry& registry, long game, std::function<void()> atNamePrompt = {}) {
  headless::HeadlessHost host;
  host.AnswerAnyBox(std::to_string(game));  // the verdict, the ending's boxes
  host.ExpectInput(std::to_string(game), "最佳排名", std::move(atNamePrompt));
  typename Program::Form form(host, registry);
  host.Attach(form);
  host.Load();
  const std::int64_t start = host.Now();
  host.Click("begin");
  for (long hit = 0; hit < 60 + game; ++hit) {
    host.Key(static_cast<unsigned char>(form.element("letter").Caption.get().at(0)));
  }
  host.Advance(start + Program::kRoundMs - host.Now());
}

// One running copy of kesu: its own host and its own store connection, playing whole
// games one after another.
struct KesuCopy {
  headless::HeadlessHost host;
  store::Registry registry;
  std::unique_ptr<editions::KesuForm> form;

  explicit KesuCopy(const std::filesystem::path& file) : registry(file) {
    form = std::make_unique<editions::KesuForm>(host, registry);
    host.Attach(*form);
    host.Load();
  }
  // Rounds of the given hits, the last one ending the game; every box answered with `name`.
  void PlayGame(std::initializer_list<int> rounds, const std::string& name) {
    host.AnswerAnyBox(name);
    for (int hits : rounds) {
      const std::int64_t start = host.Now();
      host.Click("begin");
      for (int i = 0; i < hits; ++i) host.Key(static_cast<unsigned char>(form->element("letter").Caption.get().at(0)));
      host.Advance(start + 30000 - host.Now());
      host.Advance(6000);  // the transition to the next round, if any
    }
  }
};

struct RankingSeen {
  bool whole = true;
  long newest = -1;  // the latest game in the ranking, -1 for none
  long games[3] = {-1, -1, -1};
  std::string values;  // the six values, for messages
};

// The stored ranking, read in one scope as the game reads it. Without the first-start
// marker it is a first start still to do, whatever the values (the program writes all
// seven defaults then); with the marker every place must pair its name and its score.
template <class Program>
RankingSeen ReadRanking(store::Registry& registry) {
  RankingSeen seen;
  store::Registry::Transaction scope(registry);
  std::string names;
  int above = INT_MAX;
  for (int place = 0; place < 3; ++place) {
    auto score = registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kRankingKey, Program::kScores[place]);
    auto name = registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kRankingKey, Program::kNames[place]);
    const std::string trimmed = game::Trimmed(name);
    std::optional<int> expected;
    if (!trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos) {
      seen.games[place] = std::stol(trimmed);
      seen.newest = std::max(seen.newest, seen.games[place]);
      expected = TotalOfGame(seen.games[place]);
    }
    for (const DefaultPlace& d : Program::kDefaults) {
      if (trimmed == d.name) expected = d.score;
    }
    const std::string text = score.value_or("<none>");
    const bool paired = expected && text == game::PlainDecimal(*expected) && *expected <= above;
    seen.whole = seen.whole && paired;
    if (expected) above = *expected;
    seen.values += (place ? " " : "[") + text;
    names += (place ? " " : " | ") + name.value_or("<none>");
  }
  seen.values += names + "]";
  const auto marker = registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kRankingKey, Program::kMarker);
  if (marker.value_or("").empty()) seen.whole = true;
  return seen;
}

}  // namespace kelvaro::testing
