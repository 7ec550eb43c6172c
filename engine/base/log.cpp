/*
 * Formats printf-style calls into one string and hands it to the installed sink, or to standard
 * error when there is none. The variadic functions differ only in priority, tag and destination;
 * formatting and the choice of output are shared.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even while other globals are
// still being constructed.
LogSink& sink() {
  static LogSink s;
  return s;
}

std::string format(const char* fmt, va_list args) {
  // Measuring uses up a va_list, so the first pass works on a copy and leaves args for the second.
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  // A formatting error (negative) and an empty result both give an empty line.
  if (n <= 0) return {};
  std::vector<char> buffer(size_t(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  std::string line(buffer.data(), size_t(n));
  // One line per call: a trailing newline in the format is not a second line.
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

void emit(LogPriority priority, const char* tag, const std::string& line) {
  if (sink()) {
    sink()(priority, tag, line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string line = format(fmt, args);
  va_end(args);
  emit(LogPriority::Debug, "engine", line);
}

void logTo(const LogSink& to, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string line = format(fmt, args);
  va_end(args);
  if (to)
    to(LogPriority::Debug, "engine", line);
  else
    emit(LogPriority::Debug, "engine", line);
}

void logWithTag(LogPriority priority, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string line = format(fmt, args);
  va_end(args);
  emit(priority, tag, line);
}

void setLogSink(LogSink s) {
  sink() = std::move(s);
}

}  // namespace engine
