// A program killed at any moment of its ranking write leaves the old ranking or
// the new one in the store, never a mix, and the store still opens. The writer
// plays whole games on the headless host, so the write is the game's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/editions/kesu/kesu_fixture.h"
#include "tests/reliability/children.h"
#include "tests/reliability/ranking_games.h"

namespace kelvaro::testing {
namespace {

namespace fs = std::filesystem;

// Forks a writer that plays games first, first+1, ... as fast as it can and returns
// once the name prompt of its first game is open or, when `pastFirstWrite`, that of its
// second, whose ranking write follows at once: the kills are aimed at the writes, which
// take a small part of a game's time.
pid_t StartWriter(const fs::path& file, long first, bool pastFirstWrite) {
  int prompts[2];
  if (pipe(prompts) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(prompts[0]);
    signal(SIGPIPE, SIG_IGN);  // nobody may be listening any more
    store::Registry registry(file);
    const char go = 1;
    for (long game = first; game <= kLastGame; ++game)
      PlayRankingGame<KesuProgram>(registry, game, [&] { (void)!write(prompts[1], &go, 1); });
    _exit(4);
  }
  close(prompts[1]);
  char go[2] = {};
  if (pid > 0 && read(prompts[0], go, 1) != 1) pid = -1;
  if (pid > 0 && pastFirstWrite && read(prompts[0], go + 1, 1) != 1) pid = -1;
  close(prompts[0]);
  return pid;
}

TEST(CrashSafety, a_writer_killed_at_random_moments_leaves_whole_rankings) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 1000);
  constexpr int kKills = 200;
  long last = -1;
  int advanced = 0;  // kills after which a newer ranking was found
  for (int kill = 1; kill <= kKills; ++kill) {
    // Each writer's games come after every game written so far: a game number in the
    // store says exactly which writer wrote it.
    const long first = last + 1;
    const bool pastFirstWrite = kill % 2 == 0;
    pid_t writer = StartWriter(file, first, pastFirstWrite);
    ASSERT_GT(writer, 0) << "kill " << kill;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    ASSERT_EQ(Reap(writer), "signal 9") << "kill " << kill << ": the writer ran out of games";

    store::Registry registry(file);
    const RankingSeen seen = ReadRanking<KesuProgram>(registry);
    ASSERT_TRUE(seen.whole) << "kill " << kill << ": torn ranking " << seen.values;
    ASSERT_TRUE(seen.newest == last || seen.newest >= first)
        << "kill " << kill << ": found game " << seen.newest << ", last seen " << last;
    if (seen.newest != last) ++advanced;
    if (pastFirstWrite) {
      EXPECT_GE(seen.newest, first) << "kill " << kill << ": its first write was lost";
    }
    last = seen.newest;
  }
  // A file that had to be moved aside would mean a kill broke the store.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  RecordProperty("kills", kKills);
  RecordProperty("kills_after_new_ranking", advanced);
  std::printf("%d kills, %d of them after at least one new ranking; last game %ld\n", kKills, advanced, last);
}

}  // namespace
}  // namespace kelvaro::testing
