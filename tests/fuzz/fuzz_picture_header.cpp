// Feeds arbitrary bytes to the picture header reader: any size it reads is
// judged, every frame a GIF declares is walked, and nothing is read past the
// bytes given.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const std::optional<engine::PictureSize> picture = engine::pictureSizeFromHeader(data, size))
    (void)engine::sizeProblem(*picture);
  (void)engine::declaredSizeProblem(data, size);
  return 0;
}
