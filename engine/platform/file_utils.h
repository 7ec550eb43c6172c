// Where files are: the assets, found by file name, and the one writable
// directory (store and screenshot). Assets are read through an asset reader:
// by default the asset folders on disk (the search paths); a host whose assets
// are not plain files (an Android app's, inside its package) installs its own.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AssetReader {
 public:
  virtual ~AssetReader() = default;
  // Where the asset of that plain file name is, in the reader's own terms;
  // "" when there is none. Called from any thread.
  virtual std::string locate(const std::string& name) const = 0;
  // The whole asset at a location; false when it cannot be read or holds more
  // than maxBytes. Called from any thread (pictures decode on worker threads).
  virtual bool read(const std::string& location, std::string& contents, size_t maxBytes) const = 0;
};

// Assets a host is still bringing in while the game runs (a web page that
// downloads its later data in the background). Without them (the default)
// every asset is there from the start.
struct ArrivalHooks {
  // True while more assets may still arrive.
  bool (*stillArriving)() = nullptr;
  // The game starts or stops waiting for assets before it can go on.
  void (*waiting)(bool waiting) = nullptr;
};

class FileUtils {
 public:
  void setSearchPaths(std::vector<std::string> directories) { searchPaths_ = std::move(directories); }
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  // The location of an asset (with the default reader, its full path), or ""
  // when there is none. Names are plain file names (spaces and capitals
  // included); a name that tries to leave the assets (absolute, or with "..")
  // is refused.
  std::string fullPathForFilename(const std::string& name) const;
  // Reads a location from fullPathForFilename through the asset reader.
  bool readAsset(const std::string& location, std::string& contents, size_t maxBytes) const;
  // The first bytes of a file in the asset folders, at most that many; false
  // under a host's reader, which reads whole assets only (each asset once).
  bool readAssetStart(const std::string& location, std::string& contents, size_t bytes) const;
  // Borrowed and kept until replaced; null goes back to the asset folders.
  // Installed before the game starts, not while pictures decode.
  void setAssetReader(const AssetReader* reader) { reader_ = reader; }

  // Set by a host whose assets arrive while the game runs.
  void setArrivalHooks(ArrivalHooks hooks) { arrivalHooks_ = hooks; }
  const ArrivalHooks& arrivalHooks() const { return arrivalHooks_; }

  // Ends with a slash.
  void setWritablePath(const std::string& directory);
  const std::string& writablePath() const { return writablePath_; }

  static bool fileExists(const std::string& path);
  static bool readFile(const std::string& path, std::string& contents, size_t maxBytes);

 private:
  std::string locateInFolders(const std::string& name) const;

  std::vector<std::string> searchPaths_;
  const AssetReader* reader_ = nullptr;
  ArrivalHooks arrivalHooks_;
  std::string writablePath_ = "./";
};

}  // namespace engine
