// A kesu that plays ranking games on a private store for the Wine scripts, which
// start it, kill it and start it again (tests/wine/ranking_processes.sh):
//   ranking_writer <store> <first game, -1: after the newest found> <step> <games, 0: until killed>
//                  [--check-each] [--wait-for <file>] [--terminate-after <found|ready> <µs>]
// It first reads the ranking a killed writer left and prints
//   found <whole|torn> <newest game> <game of 1st> <2nd> <3rd> <the six values>
// then plays games first, first+step, ... and prints "ready" once the first one's
// ranking is in. --check-each reads the ranking back after every game and ends with
//   read back <games> torn <count>
// --wait-for holds the games back until the file exists (two writers start together);
// --terminate-after ends the process with TerminateProcess that many microseconds after
// "found" or "ready".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/reliability/ranking_games.h"

// ranking_writer_terminate.cpp: TerminateProcess, apart from <windows.h>'s macros.
void TerminateThisProcess(unsigned code);

namespace {

using namespace kelvaro;
using namespace kelvaro::testing;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// TerminateProcess on itself from another thread: the writing thread stops wherever it
// is. A busy wait, as a sleep would round the moment up to the system's tick.
void TerminateAfter(long microseconds) {
  std::thread([microseconds] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
    TerminateThisProcess(9);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: ranking_writer <store> <first> <step> <games> [options]\n", stderr);
    return 2;
  }
  long first = std::atol(argv[2]);
  const long step = std::atol(argv[3]), games = std::atol(argv[4]);
  bool checkEach = false;
  std::string waitFor, terminateWhen;
  long terminateUs = 0;
  for (int i = 5; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--check-each") checkEach = true;
    if (option == "--wait-for" && i + 1 < argc) waitFor = argv[++i];
    if (option == "--terminate-after" && i + 2 < argc) {
      terminateWhen = argv[++i];
      terminateUs = std::atol(argv[++i]);
    }
  }

  store::Registry registry(argv[1]);
  const RankingSeen found = ReadRanking<KesuProgram>(registry);
  Say("found " + std::string(found.whole ? "whole " : "torn ") + std::to_string(found.newest) + " " +
      std::to_string(found.games[0]) + " " + std::to_string(found.games[1]) + " " + std::to_string(found.games[2]) +
      " " + found.values);
  if (first < 0) first = found.newest + 1;
  if (terminateWhen == "found") TerminateAfter(terminateUs);
  while (!waitFor.empty() && !std::filesystem::exists(waitFor))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));

  long torn = 0, played = 0;
  for (long game = first; (games == 0 || played < games) && game <= kLastGame; game += step, ++played) {
    PlayRankingGame<KesuProgram>(registry, game);
    if (game == first) {
      Say("ready");
      if (terminateWhen == "ready") TerminateAfter(terminateUs);
    }
    if (checkEach) {
      const RankingSeen seen = ReadRanking<KesuProgram>(registry);
      if (!seen.whole) {
        if (torn == 0) Say("torn after game " + std::to_string(game) + ": " + seen.values);
        ++torn;
      }
    }
  }
  if (checkEach) Say("read back " + std::to_string(played) + " torn " + std::to_string(torn));
  return 0;
}
