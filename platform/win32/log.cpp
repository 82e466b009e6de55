/*
 * Filters log lines by category and writes them to a file or to standard error. The rules and the
 * destination come from the environment and are read once, when the sink is first used, so later
 * changes to the variables have no effect. LogLine drops lines of categories that are off, while
 * Warn asks no rule. Time stamps count from the creation of the process, and callers of LogLine
 * append them themselves.
 */
#include "platform/win32/log.h"

#include <windows.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

std::string Environment(const wchar_t* name) {
  wchar_t buffer[1024];
  const DWORD n = GetEnvironmentVariableW(name, buffer, DWORD(std::size(buffer)));
  // Zero means unset or empty. A value that does not fit returns the size it needs, so n is 1024
  // or more and the buffer must not be read; both cases count as unset.
  if (n == 0 || n >= std::size(buffer)) return {};
  return Utf8(std::wstring(buffer, n));
}

// "kelvaro.*=true;kelvaro.tick=false": later rules win, as in Qt.
std::array<bool, std::size(platform::kLogs)> ReadRules() {
  // All categories start off, so without a matching rule only warnings are written.
  std::array<bool, std::size(platform::kLogs)> on{};
  const std::string rules = Environment(L"KELVARO_LOG");
  std::size_t at = 0;
  // With "kelvaro.*=true;kelvaro.tick=false" the first rule ends at 14 and the next starts at 15.
  // An empty piece, as after a trailing semicolon, has no '=' and is skipped.
  while (at <= rules.size()) {
    std::size_t end = rules.find_first_of(";\n", at);
    if (end == std::string::npos) end = rules.size();
    const std::string rule = rules.substr(at, end - at);
    at = end + 1;
    const auto eq = rule.find('=');
    if (eq == std::string::npos) continue;
    auto trim = [](std::string s) {
      const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    const std::string pattern = trim(rule.substr(0, eq));
    // Only the exact word "true" switches on; "1" or "True" switches off.
    const bool value = trim(rule.substr(eq + 1)) == "true";
    for (const Log category : platform::kLogs)
      if (pattern == platform::LogName(category) || pattern == "kelvaro.*" || pattern == "*")
        on[std::size_t(category)] = value;
  }
  return on;
}

class Sink {
 public:
  Sink() : rules_(ReadRules()) {
    const std::string file = Environment(L"KELVARO_LOG_FILE");
    if (!file.empty()) {
      // Append access alone puts each write at the file's end, and an existing file keeps its
      // content.
      handle_ = CreateFileW(Wide(file).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      owned_ = handle_ != INVALID_HANDLE_VALUE;
    }
    // Standard error is borrowed, so owned_ stays false and the destructor leaves it open. It may
    // be null in a windowed program, which Write checks.
    if (!owned_) handle_ = GetStdHandle(STD_ERROR_HANDLE);
  }
  ~Sink() {
    if (owned_) CloseHandle(handle_);
  }
  bool Enabled(Log c) const { return rules_[std::size_t(c)]; }
  // Whole lines in one write, unbuffered: a script reads them as they come.
  void Write(std::string line) {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return;
    line += '\n';
    std::lock_guard<std::mutex> lock(mutex_);
    DWORD written = 0;
    WriteFile(handle_, line.data(), DWORD(line.size()), &written, nullptr);
  }

 private:
  std::array<bool, std::size(platform::kLogs)> rules_;
  HANDLE handle_ = nullptr;
  bool owned_ = false;
  std::mutex mutex_;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

std::int64_t FileTimeMicros(const FILETIME& t) {
  // FILETIME counts steps of 100 ns, so ten make a microsecond.
  return std::int64_t((std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10;
}

// The precise clock where the system has it (Windows 8 on); Windows 7 loads the program
// too, with the clock of the timer's tick.
std::int64_t NowMicros() {
  using ClockFn = void(WINAPI*)(LPFILETIME);
  static const auto precise = reinterpret_cast<ClockFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
  FILETIME now;
  (precise != nullptr ? precise : &GetSystemTimeAsFileTime)(&now);
  return FileTimeMicros(now);
}

std::int64_t StartMicros() {
  FILETIME created, exited, kernel, user;
  const std::int64_t now = NowMicros();
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return now;
  const std::int64_t start = FileTimeMicros(created);
  // Clamped in case the clock was set back since the process began.
  return start <= now ? start : now;
}

// Read while static objects are built, long before the first frame.
const std::int64_t kStart = StartMicros();

}  // namespace

bool LogEnabled(Log category) { return TheSink().Enabled(category); }

void LogLine(Log category, const std::string& message) {
  if (!LogEnabled(category)) return;
  TheSink().Write(std::string(platform::LogName(category)) + ": " + message);
}

// Also to a debugger's output, where a windowed program's problems are looked for.
void Warn(const std::string& message) {
  OutputDebugStringW(Wide("kelvaro: " + message + "\n").c_str());
  TheSink().Write("kelvaro: " + message);
}

std::int64_t ProcessMicros() { return NowMicros() - kStart; }

std::string Stamp() { return " t_us= " + std::to_string(ProcessMicros()); }

platform::LogSink& Sink() {
  // Adds the stamp itself, so lines must arrive without one.
  struct Timed final : platform::LogSink {
    bool Enabled(Log category) const override { return LogEnabled(category); }
    void Write(Log category, const std::string& line) override { LogLine(category, line + Stamp()); }
  };
  static Timed sink;
  return sink;
}

}  // namespace kelvaro::win32
