// A program killed at any moment of a ranking write leaves the old ranking or
// the new one in the store, never a mix, and the store still opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "tests/game/kesu_fixture.h"
#include "tests/reliability/ranking_writes.h"

namespace kelvaro::testing {
namespace {

namespace fs = std::filesystem;

// Forks a writer that rewrites the ranking as fast as it can, iterations
// first, first+1, ..., and returns once it has its store open or, when
// `pastFirstWrite`, once its first ranking is in. (The first write of a fresh
// connection creates the journal and is much slower than the rest, so waiting
// for it is what lets half the kills land among the ordinary writes.)
pid_t StartWriter(const fs::path& file, long first, bool pastFirstWrite) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    signal(SIGPIPE, SIG_IGN);  // nobody may be listening for the first write
    store::Registry registry(file);
    char go = 1;
    if (write(ready[1], &go, 1) != 1) _exit(3);
    for (long i = first;; ++i) {
      WriteRanking(registry, kKesuRanking, i);
      if (i == first) (void)!write(ready[1], &go, 1);
    }
  }
  close(ready[1]);
  char go[2] = {};
  if (pid > 0 && read(ready[0], go, 1) != 1) pid = -1;
  if (pid > 0 && pastFirstWrite && read(ready[0], go + 1, 1) != 1) pid = -1;
  close(ready[0]);
  return pid;
}

TEST(CrashSafety, a_writer_killed_at_random_moments_leaves_whole_rankings) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  {
    store::Registry registry(file);
    WriteRanking(registry, kKesuRanking, 0);
  }
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  constexpr int kKills = 200;
  long last = 0;
  int advanced = 0;  // kills after which a newer ranking was found
  for (int kill = 1; kill <= kKills; ++kill) {
    // Each writer starts far beyond everything written so far: an iteration
    // number in the store says exactly which writer wrote it and when.
    const long first = kill * 1000000L;
    const bool pastFirstWrite = kill % 2 == 0;
    pid_t writer = StartWriter(file, first, pastFirstWrite);
    ASSERT_GT(writer, 0) << "kill " << kill;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    ASSERT_EQ(Reap(writer), "signal 9");

    store::Registry registry(file);
    const std::array<long, 6> from = IterationsOf(registry, kKesuRanking);
    for (int v = 1; v < 6; ++v)
      ASSERT_EQ(from[v], from[0]) << "kill " << kill << ": value " << v << " of another write";
    ASSERT_TRUE(from[0] == last || from[0] >= first) << "kill " << kill << ": found " << from[0]
                                                     << ", last seen " << last;
    if (from[0] != last) ++advanced;
    if (pastFirstWrite) {
      EXPECT_GE(from[0], first) << "kill " << kill << ": its first write was lost";
    }
    last = from[0];
  }
  // A file that had to be moved aside would mean a kill broke the store.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  RecordProperty("kills", kKills);
  RecordProperty("kills_after_new_ranking", advanced);
  std::printf("%d kills, %d of them after at least one new ranking; last iteration %ld\n", kKills,
              advanced, last);
}

}  // namespace
}  // namespace kelvaro::testing
