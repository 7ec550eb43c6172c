// Where files are: the asset folders searched by file name, and the one
// writable directory (store and screenshot).
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& instance();

  void setSearchPaths(std::vector<std::string> directories) { searchPaths_ = std::move(directories); }
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // The full path of an asset, or "" when no search path holds it. Names are
  // plain file names (spaces and capitals included); a name that tries to leave
  // the asset folders (absolute, or with "..") is refused.
  std::string fullPathForFilename(const std::string& name) const;

  // Ends with a slash.
  void setWritablePath(const std::string& directory);
  const std::string& writablePath() const { return writablePath_; }

  static bool fileExists(const std::string& path);
  static bool readFile(const std::string& path, std::string& contents, size_t maxBytes);

 private:
  std::vector<std::string> searchPaths_;
  std::string writablePath_ = "./";
};

}  // namespace engine
