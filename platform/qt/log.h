#pragma once
// Diagnostics for benchmarks and end-to-end tests through Qt's logging
// categories (platform/log.h names them), off unless switched on with
// QT_LOGGING_RULES="kelvaro.*=true". Players never see them.
#include <QLoggingCategory>
#include <string>

#include "platform/log.h"

namespace kelvaro::qt {

Q_DECLARE_LOGGING_CATEGORY(logKey)
Q_DECLARE_LOGGING_CATEGORY(logPaint)
Q_DECLARE_LOGGING_CATEGORY(logTick)
Q_DECLARE_LOGGING_CATEGORY(logBox)
Q_DECLARE_LOGGING_CATEGORY(logClick)
Q_DECLARE_LOGGING_CATEGORY(logText)

// The categories as the hosts' shared code writes them, each line ending in
// " t_us= <ProcessMicros()>".
platform::LogSink& Sink();

// Microseconds since this process started, so that a script can relate a log
// line to the moment it launched the program.
qint64 ProcessMicros();

}  // namespace kelvaro::qt
