/*
 * Turns plain asset names into locations and reads them, through the installed reader if there is
 * one and otherwise from the search folders. A lookup comes first, and the empty string it gives
 * for a missing asset makes both asset reads return false.
 */
#include "engine/platform/file_utils.h"

#include <sys/stat.h>

#include <fstream>

namespace engine {

bool FileUtils::fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  // Two dots are refused anywhere in the name, so a..b.png is turned down as well.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return {};
  return reader_ ? reader_->locate(name) : locateInFolders(name);
}

bool FileUtils::readAsset(const std::string& location, std::string& contents, size_t maxBytes) const {
  if (location.empty()) return false;
  return reader_ ? reader_->read(location, contents, maxBytes) : readFile(location, contents, maxBytes);
}

bool FileUtils::readAssetStart(const std::string& location, std::string& contents, size_t bytes) const {
  if (location.empty() || reader_) return false;
  std::ifstream in(location, std::ios::binary);
  if (!in) return false;
  contents.resize(bytes);
  in.read(contents.data(), std::streamsize(bytes));
  // A file shorter than asked still succeeds: 10 bytes read for a request of 64 leave contents 10
  // long.
  contents.resize(size_t(in.gcount()));
  return true;
}

std::string FileUtils::locateInFolders(const std::string& name) const {
  // Folders are tried in order, so the first one holding the name wins.
  for (const std::string& dir : searchPaths_) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    if (fileExists(path)) return path;
  }
  return {};
}

void FileUtils::setWritablePath(const std::string& directory) {
  writablePath_ = directory;
  if (writablePath_.empty()) writablePath_ = "./";
  if (writablePath_.back() != '/') writablePath_ += '/';
}

bool FileUtils::readFile(const std::string& path, std::string& contents, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // The sign is tested before the cast, which would turn -1 into a huge size. The limit is tested
  // before contents is resized, so an oversized file costs no memory.
  if (size < 0 || size_t(size) > maxBytes) return false;
  in.seekg(0, std::ios::beg);
  contents.resize(size_t(size));
  in.read(contents.data(), size);
  return bool(in) || size == 0;
}

}  // namespace engine
