// Feeds arbitrary bytes to the store file loader. Whatever it accepts must
// survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, engine::KeyValueStore::Value> values;
  if (!engine::KeyValueStore::parse(text, values)) return 0;
  std::map<std::string, engine::KeyValueStore::Value> again;
  const std::string written = engine::KeyValueStore::serialize(values);
  if (!engine::KeyValueStore::parse(written, again)) std::abort();
  if (engine::KeyValueStore::serialize(again) != written) std::abort();
  return 0;
}
