#pragma once
// Diagnostics for benchmarks and end-to-end tests, the same lines as the Qt
// host writes ("kelvaro.key: key 97 t_us= 1234"), off unless switched on with
// KELVARO_LOG, whose rules read like Qt's logging rules:
//   KELVARO_LOG="kelvaro.*=true"  or  KELVARO_LOG="kelvaro.paint=true;kelvaro.key=true"
// They go to the file named by KELVARO_LOG_FILE (appended), else to standard
// error. Players never see them. Warnings ("kelvaro: picture ... is missing")
// go to the same place whether or not the rules are set.
#include <cstdint>
#include <string>

#include "platform/log.h"

namespace kelvaro::win32 {

using platform::Log;

bool LogEnabled(Log category);
// One line: "<category's name>: <message>".
void LogLine(Log category, const std::string& message);
void Warn(const std::string& message);
// The categories as the hosts' shared code writes them, each line ending in Stamp().
platform::LogSink& Sink();

// Microseconds since this process started, so that a script can relate a log
// line to the moment it launched the program.
std::int64_t ProcessMicros();
// " t_us= <ProcessMicros()>", the tail of every timed line.
std::string Stamp();

}  // namespace kelvaro::win32
