// Two programs playing games on one store at the same moment, both programs or two
// copies of one: every ranking either reads back in a scope is whole, neither
// complains of a locked store, and no game's place is lost to the other's write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/kesu_fixture.h"
#include "tests/reliability/children.h"
#include "tests/reliability/ranking_games.h"

namespace kelvaro::testing {
namespace {

namespace fs = std::filesystem;

constexpr long kGames = 500;

// A child that waits for the start signal, then plays games first, first+step, ...
// (kGames of them); after each it reads the ranking back in a scope, which must be
// whole and, unless another copy of its program shares the values, hold that game
// first. Its standard error goes to `errors`.
template <class Program>
pid_t StartProgram(const fs::path& file, long first, long step, bool shared, const int start[2],
                   const fs::path& errors) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  close(start[1]);
  int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(3);
  int status = 0;
  {
    store::Registry registry(file);
    char go;
    if (read(start[0], &go, 1) != 0) _exit(4);  // end of file is the signal
    for (long i = 0; i < kGames && status == 0; ++i) {
      const long game = first + i * step;
      PlayRankingGame<Program>(registry, game);
      const RankingSeen seen = ReadRanking<Program>(registry);
      if (!seen.whole) status = 5;
      if (!shared && seen.newest != game) status = 6;
    }
  }
  _exit(status);
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <class Program>
RankingSeen Ranking(const fs::path& file) {
  store::Registry registry(file);
  return ReadRanking<Program>(registry);
}

TEST(TwoPrograms, both_programs_playing_at_once_keep_every_ranking_whole) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  { store::Registry create(file); }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  const fs::path kesuErrors = dir.path() / "kesu.err", kesu130Errors = dir.path() / "kesu130.err";
  pid_t kesu = StartProgram<KesuProgram>(file, 0, 1, false, start, kesuErrors);
  pid_t kesu130 = StartProgram<Kesu130Program>(file, 0, 1, false, start, kesu130Errors);
  ASSERT_GT(kesu, 0);
  ASSERT_GT(kesu130, 0);
  close(start[0]);
  close(start[1]);  // both start now

  EXPECT_EQ(Reap(kesu), "exit 0");
  EXPECT_EQ(Reap(kesu130), "exit 0");
  EXPECT_EQ(Contents(kesuErrors), "");
  EXPECT_EQ(Contents(kesu130Errors), "");
  for (const RankingSeen& seen : {Ranking<KesuProgram>(file), Ranking<Kesu130Program>(file)}) {
    EXPECT_TRUE(seen.whole) << seen.values;
    EXPECT_EQ(seen.games[0], kGames - 1) << seen.values;
    EXPECT_EQ(seen.games[2], kGames - 3) << seen.values;
  }
}

// Copy A plays the even games, copy B the odd ones, on the same six values: the last
// ranking holds the three best games of both, whoever wrote last.
TEST(TwoPrograms, two_copies_of_one_program_playing_at_once_lose_no_place) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  { store::Registry create(file); }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  const fs::path errorsA = dir.path() / "a.err", errorsB = dir.path() / "b.err";
  pid_t a = StartProgram<KesuProgram>(file, 0, 2, true, start, errorsA);
  pid_t b = StartProgram<KesuProgram>(file, 1, 2, true, start, errorsB);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  close(start[0]);
  close(start[1]);

  EXPECT_EQ(Reap(a), "exit 0");
  EXPECT_EQ(Reap(b), "exit 0");
  EXPECT_EQ(Contents(errorsA), "");
  EXPECT_EQ(Contents(errorsB), "");
  const RankingSeen seen = Ranking<KesuProgram>(file);
  EXPECT_TRUE(seen.whole) << seen.values;
  for (int place = 0; place < 3; ++place)
    EXPECT_EQ(seen.games[place], 2 * kGames - 1 - place) << seen.values;
}

}  // namespace
}  // namespace kelvaro::testing
