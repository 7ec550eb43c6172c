/*
 * Does the POSIX work under the store: bounded reads, synced writes, renames, removals and a lock
 * file held through flock. Files that are read, written or locked are opened by openRegularFile,
 * and openError turns its failure into the reason that error() gives. The folder sync and the two
 * removals report nothing, so they are best effort. A durable replacement takes three calls in
 * order: writeDurably on a temporary file, rename over the target, then syncFolderOf.
 */
#include "engine/storage/store_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Errors other than ENOENT count as existing, so setAside passes over a name it cannot examine.
// lstat also finds a symbolic link whose target is gone.
bool exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

constexpr const char* kNotRegular = "it is not a regular file";

// Opens without following a symbolic link or waiting for a FIFO's other end;
// -1 (errno set, or 0 when it opened something that is not a regular file).
int openRegularFile(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno: zero tells openError that the open itself worked,
    // and keeps read from taking this for a missing file.
    errno = 0;
    return -1;
  }
  return fd;
}

std::string openError() {
  // A symbolic link (ELOOP), or a FIFO without a reader (ENXIO), is not a regular file either.
  return errno == 0 || errno == ELOOP || errno == ENXIO ? kNotRegular : std::strerror(errno);
}

}  // namespace

bool StoreFiles::failed() {
  error_ = std::strerror(errno);
  return false;
}

StoreFiles::Read StoreFiles::read(const std::string& path, std::string& text, size_t maxBytes) {
  text.clear();
  const int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0 && errno == ENOENT) return Read::Missing;
  if (fd < 0) {
    error_ = openError();
    return Read::Failed;
  }
  char buffer[16384];
  // A longer file is cut at maxBytes and still reads as Done: with 20000 allowed, full reads take
  // 16384 bytes and then 3616.
  while (text.size() < maxBytes) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed();
      ::close(fd);
      return Read::Failed;
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(fd);
  return Read::Done;
}

bool StoreFiles::writeDurably(const std::string& path, const std::string& data) {
  step();
  const int fd = openRegularFile(path, O_WRONLY | O_CREAT);
  if (fd < 0) {
    error_ = openError();
    return false;
  }
  if (::ftruncate(fd, 0) != 0) {
    failed();
    ::close(fd);
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (ok && done < data.size()) {
    step();
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A short write moves done forward and the loop writes the rest; a write of zero bytes ends it
    // as a failure instead of repeating forever.
    ok = n > 0 || failed();
    if (n > 0) done += size_t(n);
  }
  if (ok) step();
  // Synced before the caller renames the file into place; otherwise a crash could leave the new
  // name on incomplete data.
  ok = ok && (::fsync(fd) == 0 || failed());
  if (::close(fd) != 0 && ok) ok = failed();
  if (!ok) ::unlink(path.c_str());  // a regular file this opened: no partial copy is left
  return ok;
}

bool StoreFiles::rename(const std::string& from, const std::string& to) {
  step();
  return std::rename(from.c_str(), to.c_str()) == 0 || failed();
}

void StoreFiles::syncFolderOf(const std::string& path) {
  step();
  const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

void StoreFiles::remove(const std::string& path) {
  step();
  ::unlink(path.c_str());
}

void StoreFiles::removeStartingWith(const std::string& pathPrefix) {
  const std::string prefix = std::filesystem::path(pathPrefix).filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directoryOf(pathPrefix), error)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    if (entry.symlink_status(error).type() != std::filesystem::file_type::regular) continue;
    step();
    ::unlink(entry.path().c_str());
  }
}

std::string StoreFiles::setAside(const std::string& path, int mostCopies) {
  for (int copy = 1; copy <= mostCopies; ++copy) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + a temporary.
    std::string aside = path + ".damaged";
    if (copy > 1) {
      aside += '.';
      aside += std::to_string(copy);
    }
    // With .damaged taken, the second pass tries .damaged.2; a rename that fails ends the search.
    if (exists(aside)) continue;
    return rename(path, aside) ? aside : "";
  }
  error_ = std::to_string(mostCopies) + " damaged copies are kept already";
  return "";
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

FolderLock::State FolderLock::tryAcquire() {
  if (state_ == State::Held) return state_;
  // The descriptor outlives release and is used again by the next try. flock ties the lock to this
  // open, so a second FolderLock on the same path in this process is refused as well.
  if (fd_ < 0) fd_ = openRegularFile(path_, O_RDWR | O_CREAT);
  if (fd_ < 0) {
    error_ = openError();
    return state_ = State::Unavailable;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return state_ = State::Held;
  const bool elsewhere = errno == EWOULDBLOCK;
  error_ = std::strerror(errno);
  return state_ = elsewhere ? State::HeldElsewhere : State::Unavailable;
}

void FolderLock::release() {
  if (state_ != State::Held) return;
  ::flock(fd_, LOCK_UN);
  state_ = State::Free;
}

}  // namespace engine
