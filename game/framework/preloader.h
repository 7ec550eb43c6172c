// Decodes a screen's pictures, particle files and sounds ahead of need, a few
// per frame within a time budget, while the current screen is showing, so that
// building the next screen decodes nothing and no frame runs long.
#pragma once

#include <string>
#include <vector>

#include "game/framework/screen_table.h"

namespace engine {
class Node;
}

namespace game {

// Longest a frame spends decoding; one file is always decoded per frame, so
// the work ends even when each file costs more than this.
constexpr double kPreloadBudgetMs = 4.0;

// Decodes one file now by its kind: a picture into the texture cache, a
// particle file into the parsed-file cache (and its picture), a sound into
// the audio player. False when the file cannot be used.
bool preloadAsset(const std::string& name);

// Starts decoding the next screen's files on the frames of screen (the node
// that is showing); the work stops when that node leaves the stage. A second
// call on the same node queues more behind what is still waiting.
void preloadAhead(engine::Node* screen, ScreenId next, int car = 1);

// Brings ahead, after the next screen's files (those named by preloadAhead
// later too) and one at a time, those of the screen a back or home tap on
// this one goes to, and keeps them through scene changes while
// this screen shows, so that going back decodes nothing on the main thread.
void preloadWithinReach(engine::Node* screen, ScreenId back);

// The screen about to show. Its pictures and those of the screens named last
// by preloadAhead and preloadWithinReach are kept through a scene change while nothing shows them;
// the rest of what nothing holds is given back then.
void keepScreenFiles(ScreenId screen, int car);

// Files queued and not yet decoded (sounds on their way from the decoder
// included), and forgetting them and what was wanted
// (a fresh start).
size_t preloadsWaiting();
void dropPreloads();

}  // namespace game
