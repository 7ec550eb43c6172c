/*
 * Unpacks a picture carried as text: decodeBase64 gives the bytes, and the two inflating functions
 * look at the header to decide whether those bytes need zlib at all. Both share one loop that
 * works in chunks and checks the output limit before appending, so the result never grows past it.
 * Failure is a null result, with a reason in error when inflating.
 */
#include "engine/particles/embedded_texture.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isGzip(const std::vector<uint8_t>& d) {
  return d.size() >= 2 && d[0] == 0x1f && d[1] == 0x8b;
}

// The low four bits name the deflate method, the high four the window size, and the two bytes as
// one number must divide by 31: 0x78 0x9c is 30876 = 31 * 996.
bool isZlib(const std::vector<uint8_t>& d) {
  return d.size() >= 2 && (d[0] & 0x0f) == 8 && (d[0] >> 4) <= 7 && ((d[0] << 8) | d[1]) % 31 == 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  bool padded = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const int value = base64Value(c);
    // Once padding is seen, only white space and more padding may follow.
    if (value < 0 || padded) return std::nullopt;
    // Only the low count bits are still waiting; older ones shift out harmlessly. For "TW", 19 and
    // 22 make 1238 with 12 bits, so 1238 >> 4 = 77 goes out and 4 bits stay.
    bits = (bits << 6) | uint32_t(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(uint8_t(bits >> count));
    }
  }
  // Fewer than 8 bits left over are dropped without an error.
  return out;
}

namespace {

// Inflates up to maxBytes of output. With prefixOnly, reaching maxBytes ends
// the work with what is there; otherwise it is a failure.
std::optional<std::vector<uint8_t>> inflateUpTo(const std::vector<uint8_t>& data, size_t maxBytes,
                                                bool prefixOnly, std::string& error) {
  z_stream stream{};
  // 15 window bits, plus 32: let zlib recognise either header.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {
    error = "cannot start inflating the embedded picture";
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = uInt(data.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that runs out early ends up here too, as zlib reports that it can make no progress.
    if (status != Z_OK && status != Z_STREAM_END) break;
    const size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > maxBytes) {
      if (prefixOnly) {
        out.insert(out.end(), chunk, chunk + (maxBytes - out.size()));
        // Marks the cut as a proper end, so the check after the loop accepts it.
        status = Z_STREAM_END;
        break;
      }
      status = Z_MEM_ERROR;
      error = "embedded picture inflates past " + std::to_string(maxBytes) + " bytes";
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
      status = Z_DATA_ERROR;  // the stream ends before its end marker
    }
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    // Keeps a more exact reason, such as the limit message, if one was set.
    if (error.empty()) error = "embedded picture data is damaged";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& data, size_t maxBytes,
                                                        std::string& error) {
  // Checked on the input as well, because data with neither header is returned whole and must also
  // keep to the limit.
  if (data.size() > maxBytes) {
    error = "embedded picture too large";
    return std::nullopt;
  }
  if (!isGzip(data) && !isZlib(data)) return data;
  return inflateUpTo(data, maxBytes, false, error);
}

std::optional<std::vector<uint8_t>> inflatedStart(const std::vector<uint8_t>& data, size_t bytes,
                                                  std::string& error) {
  if (!isGzip(data) && !isZlib(data))
    return std::vector<uint8_t>(data.begin(), data.begin() + std::ptrdiff_t(std::min(bytes, data.size())));
  return inflateUpTo(data, bytes, true, error);
}

}  // namespace engine
