// What the backend does differently in a web browser; each does nothing in a
// native build.
#pragma once

struct SDL_Window;

namespace engine::sdl {

class AsynchronousSoundDecoder;

// Browsers keep sound blocked until the page is tapped or a key is pressed:
// the audio context resumes on the first such input, and the console says so.
void resumeSoundOnFirstInput();

// The writable folder lives in memory in the browser; the backend calls this
// after every store flush that saved, and it copies the folder into the
// browser's IndexedDB, whole files at a time, so the last complete store
// survives a reload or a closed tab.
void copyStoreToBrowserStorage();

// The page sizes the game's window itself (its own box, in device pixels),
// through Module._pobblewick_resize_window(width, height).
void letPageSizeWindow(SDL_Window* window);

// The page's canvas keeps its picture from one frame to the next (its WebGL
// context was made so), so a frame need only redraw what changed. Never
// natively: a window's back buffer is undefined after it is shown.
bool screenKeepsItsPicture();

// The browser's own decoder for sound effects, answering between frames; null
// natively and where the browser has none.
AsynchronousSoundDecoder* browserSoundDecoder();

// Worker threads exist (they do not in a browser build without threads).
bool workerThreadsAvailable();

}  // namespace engine::sdl
