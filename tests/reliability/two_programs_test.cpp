// Two programs playing games on one store at the same moment, both programs or two
// copies of one: every ranking either reads back in a scope is whole, neither
// complains of a locked store, and no game's place is lost to the other's write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/editions/kesu/kesu_fixture.h"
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

// One of two children playing at once: which program, and its games first, first+step, ...
struct Player {
  pid_t (*start)(const fs::path&, long, long, bool, const int[2], const fs::path&);
  long first, step;
  bool shared;  // another copy of its program plays the same values
};

// Both players on one new store, let go at the same moment: each must end with 0 and
// write nothing to its standard error.
void PlayAtOnce(const fs::path& dir, const fs::path& file, const Player (&players)[2]) {
  { store::Registry create(file); }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t pids[2];
  fs::path errors[2];
  for (int i = 0; i < 2; ++i) {
    const Player& p = players[i];
    errors[i] = dir / ("player" + std::to_string(i) + ".err");
    pids[i] = p.start(file, p.first, p.step, p.shared, start, errors[i]);
  }
  close(start[0]);
  close(start[1]);  // both start now
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("player " + std::to_string(i));
    ASSERT_GT(pids[i], 0);
    EXPECT_EQ(Reap(pids[i]), "exit 0");
    EXPECT_EQ(Contents(errors[i]), "");
  }
}

TEST(TwoPrograms, both_programs_playing_at_once_keep_every_ranking_whole) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  PlayAtOnce(dir.path(), file,
             {{&StartProgram<KesuProgram>, 0, 1, false}, {&StartProgram<Kesu130Program>, 0, 1, false}});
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
  PlayAtOnce(dir.path(), file, {{&StartProgram<KesuProgram>, 0, 2, true}, {&StartProgram<KesuProgram>, 1, 2, true}});
  const RankingSeen seen = Ranking<KesuProgram>(file);
  EXPECT_TRUE(seen.whole) << seen.values;
  for (int place = 0; place < 3; ++place) EXPECT_EQ(seen.games[place], 2 * kGames - 1 - place) << seen.values;
}

}  // namespace
}  // namespace kelvaro::testing
