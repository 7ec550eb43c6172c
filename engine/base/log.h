// The platform log: printf-style, one line per call. Lines go to standard
// error unless a sink is installed (the Android host and tests install one).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;

// The game's own log lines: exactly as formatted, one line each.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line with a priority and a tag, as the Android log takes them.
void logWithTag(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A line as log makes it, to a sink of the caller's own; an empty sink: the
// platform log.
void logTo(const LogSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs a sink; an empty function restores standard error.
void setLogSink(LogSink sink);

}  // namespace engine
