// The ads-and-services bridge to the Java side. Every request returns at once
// without an answer; answers come back through the entry points in
// java_callbacks.h, on the main thread. A host hands over its own bridge with
// its hosting (game_hosting.h); until then requests are only recorded, which
// is what the tests read.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class ServicesBridge {
 public:
  virtual ~ServicesBridge() = default;
  virtual void platformSetup() {}
  virtual void showBanner(int position) = 0;
  virtual void showInterstitial() = 0;
  virtual void showRewardedVideo() = 0;
  virtual void showFullScreenAd() = 0;
  virtual void shareImage(const std::string& path) = 0;
};

// Remembers every request, in order, as a short line ("banner 1", "share PATH").
class RecordingBridge : public ServicesBridge {
 public:
  void platformSetup() override { requests.push_back("setup"); }
  void showBanner(int position) override { requests.push_back("banner " + std::to_string(position)); }
  void showInterstitial() override { requests.push_back("interstitial"); }
  void showRewardedVideo() override { requests.push_back("rewarded video"); }
  void showFullScreenAd() override { requests.push_back("full screen ad"); }
  void shareImage(const std::string& path) override { requests.push_back("share " + path); }
  std::vector<std::string> requests;
};

}  // namespace game
