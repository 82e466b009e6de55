#pragma once
// The diagnostic lines every host writes when asked ("kelvaro.key: key 97
// t_us= 1234"), for benchmarks and end-to-end scripts; players never see them.
// The categories' names are what the scripts switch on and read.
#include <string>

namespace kelvaro::platform {

enum class Log { Key, Paint, Tick, Box, Click, Text };
inline constexpr Log kLogs[] = {Log::Key, Log::Paint, Log::Tick, Log::Box, Log::Click, Log::Text};

constexpr const char* LogName(Log category) {
  constexpr const char* kNames[] = {
      "kelvaro.key",    // a typed character reached the game
      "kelvaro.paint",  // a frame was painted
      "kelvaro.tick",   // a timer tick was delivered
      "kelvaro.box",    // a message or input box was shown
      "kelvaro.click",  // a click reached the game
      "kelvaro.text",   // a label's caption changed (what is on screen, for scripts)
  };
  return kNames[int(category)];
}

// Where a host writes them; the host adds the time stamp to each line.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual bool Enabled(Log category) const = 0;
  virtual void Write(Log category, const std::string& line) = 0;
};

}  // namespace kelvaro::platform
