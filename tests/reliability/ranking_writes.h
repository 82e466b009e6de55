#pragma once
// The ranking write as the game does it (six values in one transaction, scores
// first), with values that tell which iteration wrote them, and the reverse:
// which iteration a stored ranking came from.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>

#include "game/number_text.h"
#include "store/registry.h"

namespace kelvaro::testing {

struct RankingNames {
  const char* scores[3];
  const char* names[3];
};
inline constexpr RankingNames kKesuRanking{{"kesu4", "kesu5", "kesu6"}, {"name4", "name5", "name6"}};
inline constexpr RankingNames kKesu130Ranking{{"kesu7", "kesu8", "kesu9"}, {"name7", "name8", "name9"}};

inline constexpr const char* kKey = "Software\\mtq\\kesu";

// Scores 3i+2 > 3i+1 > 3i and names "第i名" padded with blanks as the game pads them.
inline void WriteRanking(store::Registry& registry, const RankingNames& values, long i) {
  store::Registry::Transaction all(registry);
  for (int place = 0; place < 3; ++place)
    registry.WriteRegString(store::HKEY_LOCAL_MACHINE, kKey, values.scores[place],
                            game::PlainDecimal(static_cast<int>(3 * i + 2 - place)));
  for (int place = 0; place < 3; ++place) {
    std::string name = std::to_string(i) + "-" + std::to_string(place + 1) + "名";
    std::size_t characters = name.size() - 2;  // "名" is three bytes, one character
    registry.WriteRegString(store::HKEY_LOCAL_MACHINE, kKey, values.names[place],
                            name + std::string(characters, ' '));
  }
}

// The iteration each of the six values says it came from, -1 for a value that
// says nothing readable.
inline std::array<long, 6> IterationsOf(store::Registry& registry, const RankingNames& values) {
  std::array<long, 6> out{};
  for (int place = 0; place < 3; ++place) {
    auto score = registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kKey, values.scores[place]);
    out[place] = score ? (std::stol(*score) - (2 - place)) / 3 : -1;
    if (score && (std::stol(*score) - (2 - place)) % 3 != 0) out[place] = -1;
    auto name = registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kKey, values.names[place]);
    std::string want_suffix = "-" + std::to_string(place + 1) + "名";
    out[3 + place] = -1;
    if (name) {
      std::string trimmed = game::Trimmed(name);
      auto dash = trimmed.find('-');
      if (dash != std::string::npos && trimmed.substr(dash) == want_suffix)
        out[3 + place] = std::stol(trimmed.substr(0, dash));
    }
  }
  return out;
}

// Waits for a child and says how it ended ("exit 0", "signal 9").
inline std::string Reap(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "lost";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "stopped";
}

}  // namespace kelvaro::testing
