#include "platform/qt/log.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvaro::qt {

Q_LOGGING_CATEGORY(logKey, "kelvaro.key", QtWarningMsg)
Q_LOGGING_CATEGORY(logPaint, "kelvaro.paint", QtWarningMsg)
Q_LOGGING_CATEGORY(logTick, "kelvaro.tick", QtWarningMsg)
Q_LOGGING_CATEGORY(logBox, "kelvaro.box", QtWarningMsg)
Q_LOGGING_CATEGORY(logClick, "kelvaro.click", QtWarningMsg)
Q_LOGGING_CATEGORY(logText, "kelvaro.text", QtWarningMsg)

namespace {

qint64 BootMicros() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The kernel's start time of this process (field 22 of /proc/self/stat, in
// clock ticks since boot). The process name may hold blanks and parentheses,
// so the fields are counted from the last ')'.
qint64 StartMicros() {
  const qint64 now = BootMicros();
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return now;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  const long hz = sysconf(_SC_CLK_TCK);
  long long ticks = 0;
  try {
    ticks = std::stoll(field);
  } catch (...) {
    return now;
  }
  const qint64 start = hz > 0 ? qint64(ticks) * 1000000 / hz : now;
  return start <= now ? start : now;
}

// Read while static objects are built, long before the first frame.
const qint64 kStart = StartMicros();

}  // namespace

qint64 ProcessMicros() { return BootMicros() - kStart; }

}  // namespace kelvaro::qt
