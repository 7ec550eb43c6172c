// What survives a change of screen (the four globals) and a restart (the
// stored keys). All of it is touched on the main thread only.
#pragma once

#include <cstdint>
#include <string>

// Number of the car being played, 1 to 5.
extern int32_t whichCar;
// 1 = background music on, 0 = off. Not stored: every process starts with music.
extern int32_t sound;
// Layout flag; launch sets it and nothing clears it.
extern bool isIphone5;
// Car choice position (0 to 4) of the car waiting for a rewarded video.
extern int32_t adreq_ItemID;

namespace game {

// The four globals as a process starts with them: a host that plays the game
// again in one process (a benchmark, a test's new process) starts from these.
void giveGlobalsTheirStartValues();

constexpr const char* kKeyFirstRun = "isfirstrun";
constexpr const char* kKeyCarLockedFormat = "iscar%dLocked";
constexpr const char* kKeyRequestedHint = "isRequestedHint";
constexpr const char* kKeyAdScaleRatio = "adScaleRatio";

// "iscar%dLocked" for a 0-based car choice position.
std::string carLockedKey(int position);

// A vertical scale that leaves the scene visible: finite, above 0, at most 1.
bool isUsableAdScaleRatio(float ratio);
// The stored "adScaleRatio", or 1 when what is stored would hide the scene
// (absent, zero or damaged).
float storedAdScaleRatio();

}  // namespace game
