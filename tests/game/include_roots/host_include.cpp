// Compiled with the game's include roots: a host header is not there.
#include "host/standin/ads_mode.h"
