// Files a host is still bringing in while the game runs (a web page that
// downloads its later data in the background). A screen whose files are on
// their way waits, showing the one before it, and the host shows that it is
// waiting; the music starts once it has come. A host without such files
// installs nothing, and everything runs at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

struct ArrivalHooks {
  // True while more files may still arrive.
  bool (*stillArriving)() = nullptr;
  // The game starts or stops waiting for files before it can go on.
  void (*waiting)(bool waiting) = nullptr;
};
void setArrivalHooks(ArrivalHooks hooks);

// Whether any of those files is not there yet but may still come.
bool onTheirWay(const std::vector<std::string>& names);

// Runs then once none of names is on its way: at once, or from the frame after
// filesArrived says they have come. A later call with the same key replaces a
// waiting one; a key that shows (a screen) has the host show the wait.
void whenArrived(const std::string& key, std::vector<std::string> names, std::function<void()> then,
                 bool shown);

// The host: more files are in (or no more will come).
void filesArrived();

}  // namespace game
