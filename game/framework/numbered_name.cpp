/*
 * Formats into 128 bytes, so a longer name is cut at 127 characters.
 */
#include "game/framework/numbered_name.h"

#include <cstdio>

namespace game {

std::string numberedName(const char* format, int number) {
  char name[128];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace game
