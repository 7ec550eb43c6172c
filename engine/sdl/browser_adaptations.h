// What the backend does differently in a web browser; each does nothing in a
// native build.
#pragma once

namespace engine::sdl {

// Browsers keep sound blocked until the page is tapped or a key is pressed:
// the audio context resumes on the first such input, and the console says so.
void resumeSoundOnFirstInput();

// The writable folder lives in memory in the browser; after every store flush
// it is copied into the browser's IndexedDB, whole files at a time, so the last
// complete store survives a reload or a closed tab.
void keepStoreInBrowserStorage();

// Worker threads exist (they do not in a browser build without threads).
bool workerThreadsAvailable();

}  // namespace engine::sdl
