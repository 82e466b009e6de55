#pragma once
// Diagnostics for benchmarks and end-to-end tests, off unless switched on with
// QT_LOGGING_RULES="kelvaro.*=true". Players never see them.
#include <QLoggingCategory>

namespace kelvaro::qt {

Q_DECLARE_LOGGING_CATEGORY(logKey)    // a typed character reached the game
Q_DECLARE_LOGGING_CATEGORY(logPaint)  // a frame was painted
Q_DECLARE_LOGGING_CATEGORY(logTick)   // a timer tick was delivered
Q_DECLARE_LOGGING_CATEGORY(logBox)    // a message or input box was shown
Q_DECLARE_LOGGING_CATEGORY(logClick)  // a click reached the game
Q_DECLARE_LOGGING_CATEGORY(logText)   // a label's caption changed (what is on screen, for scripts)

// Microseconds since this process started, so that a script can relate a log
// line to the moment it launched the program.
qint64 ProcessMicros();

}  // namespace kelvaro::qt
