// What the stand-in for the Java side does with ads.
#pragma once

namespace host::standin {

enum class AdsMode {
  None,      // nothing is shown; rewarded videos are granted at once (the players' default)
  Simulate,  // ads are shown; rewarded videos play a countdown and are watched
  Fail,      // as Simulate, but every rewarded video fails to play
};

const char* adsModeName(AdsMode mode);

}  // namespace host::standin
