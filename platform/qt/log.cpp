/*
 * Sends log lines to Qt's logging categories, each stamped with the microseconds since the process
 * began. Shared code goes through one sink, which maps its neutral enum to a Qt category both to
 * ask whether output is on and to write. The stamp is the boot clock's reading less a start time
 * worked out once, from /proc, during static initialisation.
 */
#include "platform/qt/log.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace kelvaro::qt {

Q_LOGGING_CATEGORY(logKey, platform::LogName(platform::Log::Key), QtWarningMsg)
Q_LOGGING_CATEGORY(logPaint, platform::LogName(platform::Log::Paint), QtWarningMsg)
Q_LOGGING_CATEGORY(logTick, platform::LogName(platform::Log::Tick), QtWarningMsg)
Q_LOGGING_CATEGORY(logBox, platform::LogName(platform::Log::Box), QtWarningMsg)
Q_LOGGING_CATEGORY(logClick, platform::LogName(platform::Log::Click), QtWarningMsg)
Q_LOGGING_CATEGORY(logText, platform::LogName(platform::Log::Text), QtWarningMsg)

namespace {

// Text leaves the switch by break, so it and a value outside the enum both end at logText.
const QLoggingCategory& Category(platform::Log category) {
  switch (category) {
    case platform::Log::Key:
      return logKey();
    case platform::Log::Paint:
      return logPaint();
    case platform::Log::Tick:
      return logTick();
    case platform::Log::Box:
      return logBox();
    case platform::Log::Click:
      return logClick();
    case platform::Log::Text:
      break;
  }
  return logText();
}

class QtSink final : public platform::LogSink {
 public:
  bool Enabled(platform::Log category) const override { return Category(category).isDebugEnabled(); }
  void Write(platform::Log category, const std::string& line) override {
    QMessageLogger().debug(Category(category)).noquote() << QString::fromStdString(line) << "t_us=" << ProcessMicros();
  }
};

}  // namespace

platform::LogSink& Sink() {
  static QtSink sink;
  return sink;
}

namespace {

// CLOCK_BOOTTIME counts time spent suspended, as the kernel's process start time does, so the two
// can be subtracted.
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
  // The first field after the ')' is number 3, so twenty reads leave field 22 in `field`.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  const long hz = sysconf(_SC_CLK_TCK);
  long long ticks = 0;
  try {
    ticks = std::stoll(field);
  } catch (...) {
    return now;
  }
  // At 100 ticks a second, 12345 ticks become 123450000 microseconds, in steps of 10 ms. A start
  // later than now is replaced by now.
  const qint64 start = hz > 0 ? qint64(ticks) * 1000000 / hz : now;
  return start <= now ? start : now;
}

// Read while static objects are built, long before the first frame.
const qint64 kStart = StartMicros();

}  // namespace

qint64 ProcessMicros() { return BootMicros() - kStart; }

}  // namespace kelvaro::qt
