#pragma once
// Child processes of the Linux reliability tests.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kelvaro::testing {

// Waits for a child and says how it ended ("exit 0", "signal 9").
inline std::string Reap(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "lost";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "stopped";
}

}  // namespace kelvaro::testing
