// Where the engine's log lines go inside the Android library: Android's log
// (logcat) on a device, with each line's priority and tag; elsewhere (a desktop
// JVM) standard error, as "P/tag: line" the way logcat prints them.
#pragma once

namespace host::android {

void installLogSink();

}  // namespace host::android
