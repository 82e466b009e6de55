#pragma once
// The end-of-round verdicts: one row per band of hits and stage, each with the
// message box's title and sentence and what happens next.
#include <cstdint>
#include <span>

namespace kelvaro::game {

enum class FollowUp {
  GameOver,
  NextStage,
  NextStageFoldingJourney1,  // the first stage's rows also fold journey1 away again
  Ending,
};

struct StageCondition {
  std::int16_t atMost;    // holds when stage <= atMost ...
  std::int16_t moreThan;  // ... and stage > moreThan
  bool Holds(int stage) const { return stage <= atMost && stage > moreThan; }
};

struct Verdict {
  std::int16_t low, high;  // hits band, inclusive
  StageCondition stage;
  const char* title;
  const char* sentence;  // follows the score, which is written in spaced decimal
  FollowUp followUp;
  int Style() const;  // message box style
};

std::span<const Verdict> VerdictTable();
// The first row whose band holds `score` and whose stage condition holds.
const Verdict& VerdictFor(int score, int stage);

}  // namespace kelvaro::game
