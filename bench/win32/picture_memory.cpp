// What the pictures cost the Win32 host above 96 DPI: both editions' windows come up idle
// at 96 DPI, move to a monitor of the DPI asked for (192 unless told), and then show every
// picture the edition carries once as the window's background, as the endings show theirs,
// before coming back to the idle picture. After each step it prints the process's private
// bytes, committed bytes and working set (GetProcessMemoryInfo; Wine takes the working set
// from the resident set of the Unix process, and leaves the private bytes at 0). Run under
// Wine on an X server:
//   xvfb-run -a tests/wine/run.sh build/windows/wine-prefix build/windows/bench/win32/picture_memory.exe [DPI]
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/platform/idle_form.h"
// Last: <windows.h> defines names the game's headers use.
#include "platform/win32/win32_host.h"
#include "tests/platform/win32/move_to_dpi.h"

#include <psapi.h>

namespace kelvaro::win32 {
namespace {

void Report(const std::string& edition, const std::string& step, const Win32Host* host = nullptr) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  std::printf("%-8s %-32s private %6.1f MB  committed %6.1f MB  working set %6.1f MB  peak %6.1f MB\n", edition.c_str(),
              step.c_str(), counters.PrivateUsage / 1048576.0, counters.PagefileUsage / 1048576.0,
              counters.WorkingSetSize / 1048576.0, counters.PeakWorkingSetSize / 1048576.0);
  if (host) std::printf("%-8s %-32s pictures held %6.1f MB\n", "", "", host->Pictures().Bytes() / 1048576.0);
  std::fflush(stdout);
}

void Walk(const std::string& edition, int dpi) {
  Win32Host host;
  testing::IdleForm form{host, edition};
  FormView& view = host.Attach(form);
  host.Load();
  view.Refresh();
  Report(edition, "idle at 96 DPI", &host);
  MoveToDpi(view, dpi);
  view.Refresh();
  Report(edition, "idle at " + std::to_string(view.Dpi()) + " DPI", &host);
  const ui::PictureRef idle = form.Picture;
  std::set<const ui::PictureData*> seen;
  for (const ui::Element* e : form.PaintOrder()) {
    const ui::PictureRef picture = e->Picture;
    if (!picture || !seen.insert(picture.get()).second) continue;
    form.Picture = picture;
    view.Refresh();
  }
  Report(edition, "each of " + std::to_string(seen.size()) + " pictures shown once", &host);
  form.Picture = idle;
  view.Refresh();
  Report(edition, "idle again", &host);
}

}  // namespace
}  // namespace kelvaro::win32

int main(int argc, char** argv) {
  const int dpi = argc > 1 ? std::atoi(argv[1]) : 192;
  kelvaro::win32::Report("-", "before any window");
  for (const char* edition : {"kesu", "kesu130"}) kelvaro::win32::Walk(edition, dpi);
  return 0;
}
