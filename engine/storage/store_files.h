// The file operations of the store: reading that tells a missing file from
// one that cannot be read, durable writes and renames, setting a damaged file
// aside under a name no earlier copy has, and the lock on the data folder.
// Every file is opened without following a symbolic link and without
// waiting (a FIFO would block), and used only when it is a regular file.
#pragma once

#include <functional>
#include <string>

namespace engine {

class StoreFiles {
 public:
  enum class Read { Done, Missing, Failed };
  // At most maxBytes; on Failed, error() says why.
  Read read(const std::string& path, std::string& text, size_t maxBytes);

  // Each of these runs beforeEachStep before each system call that changes a
  // file, so a test can stop the process between any two of them.
  // Write, sync, close; a file it made but could not finish is removed.
  bool writeDurably(const std::string& path, const std::string& data);
  bool rename(const std::string& from, const std::string& to);
  void syncFolderOf(const std::string& path);
  void remove(const std::string& path);
  // Renames path to path.damaged, or .damaged.2 up to .damaged.N when earlier
  // copies exist; "" (and error()) when it could not, or all N names are taken.
  std::string setAside(const std::string& path, int mostCopies);
  // Removes the regular files whose paths begin with pathPrefix.
  void removeStartingWith(const std::string& pathPrefix);

  // The reason of the last failure.
  const std::string& error() const { return error_; }

  std::function<void()> beforeEachStep;

 private:
  void step() const {
    if (beforeEachStep) beforeEachStep();
  }
  bool failed();  // records errno; false
  std::string error_;
};

// An exclusive lock on a lock file, held until released (or destruction).
// Held by another open (this process or another) is told apart from a folder
// that cannot hold a lock at all.
class FolderLock {
 public:
  enum class State { Free, Held, HeldElsewhere, Unavailable };
  explicit FolderLock(std::string path) : path_(std::move(path)) {}
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State tryAcquire();
  void release();
  State state() const { return state_; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::Free;
  std::string error_;
};

}  // namespace engine
