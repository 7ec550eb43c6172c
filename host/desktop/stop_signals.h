// Ctrl-C (SIGINT) and SIGTERM ask the desktop program to stop: the frame loop
// sees the request at the next frame and ends as if the window had closed,
// so the store is saved and the exit status says which signal it was. A
// file size limit (SIGXFSZ) only fails the write that passes it.
#pragma once

namespace host::desktop {

// Installs the handlers and ignores SIGXFSZ (before SDL starts, so SDL keeps them).
void catchStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();

}  // namespace host::desktop
