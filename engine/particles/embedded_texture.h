// The picture a particle file may carry inside itself: base64 text of a gzip-
// or zlib-compressed image file (or of the plain file).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Bounds on what an embedded picture may cost: the decoded file, however well
// it compresses, is never allowed past kMaxEmbeddedImageBytes.
constexpr size_t kMaxEmbeddedImageBytes = 4u << 20;

// Decodes base64, skipping white space; null on any other stray character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// Inflates gzip or zlib data (told apart by their headers) up to maxBytes of
// output; data with neither header is returned as it is. Null when the data is
// damaged or would inflate past the limit. The reason goes to error.
std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& data, size_t maxBytes,
                                                        std::string& error);

// The first bytes of what the data inflates to (at most bytes of them), for a
// look at the picture's header before inflating it all.
std::optional<std::vector<uint8_t>> inflatedStart(const std::vector<uint8_t>& data, size_t bytes,
                                                  std::string& error);

}  // namespace engine
