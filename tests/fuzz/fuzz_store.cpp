// Feeds arbitrary bytes to the store file reader. Whatever records it
// recovers must survive a write and a read unchanged, and a text it reads as
// undamaged must be exactly what writing its records gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/store_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::StoreReading reading = engine::readStoreText(text);
  const std::string written = engine::writeStoreText(reading.values, reading.generation);
  const engine::StoreReading again = engine::readStoreText(written);
  if (again.damaged || !again.complete || again.generation != reading.generation) std::abort();
  if (engine::writeStoreText(again.values, again.generation) != written) std::abort();
  const bool legacy = text.rfind("pobblewick-store 1\n", 0) == 0;
  if (!reading.damaged && !legacy && written != text) std::abort();
  return 0;
}
