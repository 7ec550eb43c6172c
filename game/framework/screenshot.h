// Sharing a picture of the screen: the running scene is drawn at full height
// into "ScreenShot.png" in the writable directory, and once the file is
// written its full path goes to the Java side to be shared.
#pragma once

namespace game {

// Returns once the save is asked for; the share request follows from the
// save's completion call-back.
void TakePhotoForSharing();

}  // namespace game
