// Compiled with the game's include roots: an engine header is there.
#include "engine/scene/node.h"
