/*
 * Writes engine log lines to Android's system log, or to stderr in a build for another platform.
 */
#include "host/android/android_log.h"

#include <cstdio>

#include "engine/base/log.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace host::android {
namespace {

#ifdef __ANDROID__
int androidPriority(engine::LogPriority priority) {
  switch (priority) {
    case engine::LogPriority::Info:
      return ANDROID_LOG_INFO;
    case engine::LogPriority::Warn:
      return ANDROID_LOG_WARN;
    case engine::LogPriority::Error:
      return ANDROID_LOG_ERROR;
    // A priority other than the three above is logged as debug.
    default:
      return ANDROID_LOG_DEBUG;
  }
}
#else
char priorityLetter(engine::LogPriority priority) {
  switch (priority) {
    case engine::LogPriority::Info:
      return 'I';
    case engine::LogPriority::Warn:
      return 'W';
    case engine::LogPriority::Error:
      return 'E';
    default:
      return 'D';
  }
}
#endif

}  // namespace

void writeLogLine(engine::LogPriority priority, const std::string& tag, const std::string& line) {
#ifdef __ANDROID__
  // The line goes out as plain text, not as a format, so a percent sign in it is harmless.
  __android_log_write(androidPriority(priority), tag.c_str(), line.c_str());
#else
  // An Info line "ready" with the tag "game" comes out as "I/game: ready".
  std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), line.c_str());
  std::fflush(stderr);
#endif
}

}  // namespace host::android
