/*
 * Checks what a second program, or the next run, sees of values written through Registry. Forked
 * children stand for real programs: two write at once after a shared start signal, and one is
 * killed inside an open transaction. The remaining tests hold two stores on one path in a single
 * process, or leave a scope by an exception. Rankings are written and compared by position in
 * kScoreNames; a count of 3 writes just the scores, which makes a half-written ranking.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/registry.h"
#include "tests/store/store_test_support.h"

namespace kelvaro::store::testing {
namespace {

constexpr auto HKLM = HKEY_LOCAL_MACHINE;
constexpr int kValuesPerWriter = 1000;

const char* const kScoreNames[] = {"kesu4", "kesu5", "kesu6", "name4", "name5", "name6"};
const char* const kOldRanking[] = {"100", "60", "30", "沙滩排球    ", "一字千金    ", "花太香   "};
// A 120 placed first: 100 and 60 move down and 30 drops out. It differs from kOldRanking in all
// six positions, so a single stray value shows.
const char* const kNewRanking[] = {"120", "100", "60", "小明  ", "沙滩排球    ", "一字千金    "};

void WriteRanking(Registry& store, const char* const (&texts)[6], int count = 6) {
  for (int i = 0; i < count; ++i) store.WriteRegString(HKLM, kKesuKey, kScoreNames[i], texts[i]);
}

void ExpectRanking(Registry& store, const char* const (&texts)[6]) {
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(store.ReadRegString(HKLM, kKesuKey, kScoreNames[i]), texts[i]) << kScoreNames[i];
  }
}

// The writer's number keeps the two sets of names apart, w1-0 to w1-999 and w2-0 to w2-999, so
// 2000 rows must result.
std::string ValueName(int writer, int i) { return "w" + std::to_string(writer) + "-" + std::to_string(i); }

// The child waits until the parent closes the start pipe, so both writers open the
// (not yet existing) store and write at the same moment. Its stderr goes to a file.
pid_t StartWriter(const fs::path& file, int writer, int startPipe[2], const fs::path& errors) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The child's own copy of the write end would keep its read from ever seeing end of file.
  close(startPipe[1]);
  int errFd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(errFd, STDERR_FILENO);
  char go;
  (void)!read(startPipe[0], &go, 1);
  {
    Registry store(file);
    for (int i = 0; i < kValuesPerWriter; ++i) {
      store.WriteRegString(HKLM, kKesuKey, ValueName(writer, i), std::to_string(i));
    }
  }
  // Skips the exit handlers inherited from the test program. It runs no destructors either, which
  // is why the store lives in the block above.
  _exit(0);
}

bool ExitedCleanly(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using RegistryConcurrencyTest = StoreTest;

TEST_F(RegistryConcurrencyTest, two_programs_writing_at_once_both_keep_every_value) {
  int startPipe[2];
  ASSERT_EQ(pipe(startPipe), 0);
  const fs::path file = StorePath();
  const pid_t first = StartWriter(file, 1, startPipe, dir_ / "writer1.err");
  const pid_t second = StartWriter(file, 2, startPipe, dir_ / "writer2.err");
  close(startPipe[0]);
  close(startPipe[1]);  // both children start now

  ASSERT_TRUE(ExitedCleanly(first));
  ASSERT_TRUE(ExitedCleanly(second));
  for (const char* err : {"writer1.err", "writer2.err"}) {
    EXPECT_EQ(fs::file_size(dir_ / err), 0u) << err;
  }
  EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM reg_value"), std::to_string(2 * kValuesPerWriter));
  // WAL mode is kept in the file, so a later connection still reports it.
  EXPECT_EQ(QueryFile(file, "PRAGMA journal_mode"), "wal");
  Registry store(file);
  for (int writer : {1, 2}) {
    for (int i = 0; i < kValuesPerWriter; ++i) {
      ASSERT_EQ(store.ReadRegString(HKLM, kKesuKey, ValueName(writer, i)), std::to_string(i)) << ValueName(writer, i);
    }
  }
}

TEST_F(RegistryConcurrencyTest, a_program_killed_in_the_middle_of_a_ranking_write_leaves_the_old_ranking) {
  {
    // Closed before the fork, since an SQLite connection must not be carried into a child.
    Registry store(StorePath());
    WriteRanking(store, kOldRanking);
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Registry store(StorePath());
    Registry::Transaction ranking(store);
    WriteRanking(store, kNewRanking, 3);
    // Cannot be caught and runs no destructors, so the scope neither commits nor rolls back in the
    // child.
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  Registry store(StorePath());
  ExpectRanking(store, kOldRanking);
  EXPECT_EQ(QueryFile(StorePath(), "SELECT count(*) FROM reg_value"), "6");
}

TEST_F(RegistryConcurrencyTest, the_other_program_sees_the_new_ranking_only_when_the_outer_scope_ends) {
  Registry game(StorePath());
  Registry otherProgram(StorePath());
  WriteRanking(game, kOldRanking);
  {
    Registry::Transaction ranking(game);
    {
      // Its end must publish nothing: otherProgram is checked after it has closed and still
      // expects the old ranking.
      Registry::Transaction inner(game);
      WriteRanking(game, kNewRanking, 3);
    }
    WriteRanking(game, kNewRanking);
    ExpectRanking(game, kNewRanking);          // the writer reads its own writes
    ExpectRanking(otherProgram, kOldRanking);  // nothing is out yet
  }
  ExpectRanking(otherProgram, kNewRanking);
}

TEST_F(RegistryConcurrencyTest, a_scope_left_by_an_exception_keeps_the_old_ranking) {
  Registry game(StorePath());
  WriteRanking(game, kOldRanking);
  try {
    Registry::Transaction ranking(game);
    WriteRanking(game, kNewRanking, 3);
    throw std::runtime_error("input box failed");
  } catch (const std::runtime_error&) {
  }
  ExpectRanking(game, kOldRanking);
  // and the store still takes writes afterwards
  WriteRanking(game, kNewRanking);
  // A separate store shows that the writes reached the file and are not held in a transaction left
  // open.
  Registry nextRun(StorePath());
  ExpectRanking(nextRun, kNewRanking);
}

}  // namespace
}  // namespace kelvaro::store::testing
