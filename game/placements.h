#pragma once
// Where a qualifying game total enters the top three, and the words of the
// name prompt for each case.
#include <string>

namespace kelvaro::game {

enum class Moves {
  IntoThird,   // the new total replaces the third place
  IntoSecond,  // the old second moves down to third
  IntoFirst,   // everyone moves down one place
};

struct Placement {
  bool (*applies)(int total, int best1, int best2, int best3);
  const char* verse;
  const char* greeting;
  const char* placeLine;
  Moves moves;
  std::string Prompt() const;  // the three lines, two carriage returns apart
};

// The first row that applies to a total above best3. Every such total has one,
// also when the stored scores are not in descending order.
const Placement& PlacementFor(int total, int best1, int best2, int best3);

}  // namespace kelvaro::game
