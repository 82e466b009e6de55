// Both programs rewriting their rankings at the same moment: each keeps every
// write of its own, and neither complains of a locked store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/kesu_fixture.h"
#include "tests/reliability/ranking_writes.h"

namespace kelvaro::testing {
namespace {

namespace fs = std::filesystem;

constexpr long kWrites = 500;

// A child that waits for the start signal, then writes its ranking kWrites
// times; after each write it must read back what it wrote. Its standard error
// goes to `errors`.
pid_t StartProgram(const fs::path& file, const RankingNames& values, const int start[2],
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
    for (long i = 1; i <= kWrites && status == 0; ++i) {
      WriteRanking(registry, values, i);
      for (long from : IterationsOf(registry, values))
        if (from != i) status = 5;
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

TEST(TwoPrograms, rankings_written_at_the_same_moment_are_all_kept) {
  TempDir dir;
  const fs::path file = dir.path() / "kelvaro" / "registry.sqlite3";
  { store::Registry create(file); }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  const fs::path kesuErrors = dir.path() / "kesu.err", kesu130Errors = dir.path() / "kesu130.err";
  pid_t kesu = StartProgram(file, kKesuRanking, start, kesuErrors);
  pid_t kesu130 = StartProgram(file, kKesu130Ranking, start, kesu130Errors);
  ASSERT_GT(kesu, 0);
  ASSERT_GT(kesu130, 0);
  close(start[0]);
  close(start[1]);  // both start now

  EXPECT_EQ(Reap(kesu), "exit 0");
  EXPECT_EQ(Reap(kesu130), "exit 0");
  EXPECT_EQ(Contents(kesuErrors), "");
  EXPECT_EQ(Contents(kesu130Errors), "");

  store::Registry registry(file);
  for (const RankingNames* values : {&kKesuRanking, &kKesu130Ranking})
    for (long from : IterationsOf(registry, *values)) EXPECT_EQ(from, kWrites) << values->scores[0];
  auto value = [&](const char* name) {
    return registry.ReadRegString(store::HKEY_LOCAL_MACHINE, kKey, name).value_or("<none>");
  };
  EXPECT_EQ(value("kesu4"), "1502");
  EXPECT_EQ(value("kesu9"), "1500");
  EXPECT_EQ(value("name6"), "500-3名      ");
}

}  // namespace
}  // namespace kelvaro::testing
