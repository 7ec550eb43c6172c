// Writing a file that is either complete or absent. Every byte must be
// written, reach the disk and be closed without an error; a short write, a
// full disk or a failed close is a failure with its reason, and no file (not
// even an empty one) is left behind.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class ExistingFile {
  Replace,  // written beside the path and renamed over it: a failure keeps the old file
  Keep,     // refused when the path exists
};

// True when the whole of data is in the file; otherwise false and why.
bool writeWholeFile(const std::string& path, const void* data, size_t size, ExistingFile existing,
                    std::string& error);

}  // namespace engine
