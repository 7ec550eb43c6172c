// Where the engine's log lines go inside the Android library: Android's log
// (logcat) on a device, with each line's priority and tag; elsewhere (a desktop
// JVM) standard error, as "P/tag: line" the way logcat prints them.
#pragma once

#include <string>

#include "engine/base/log.h"

namespace host::android {

// A log sink: the JNI library sets it when it is loaded, and the backend
// carries it while the game runs.
void writeLogLine(engine::LogPriority priority, const std::string& tag, const std::string& line);

}  // namespace host::android
