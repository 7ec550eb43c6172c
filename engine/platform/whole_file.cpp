/*
 * Writes a whole buffer either to a path that must not exist yet or over whatever is there. Both
 * ways share one routine that writes, syncs and closes the descriptor, and both unlink their own
 * file if it fails.
 */
#include "engine/platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Must run straight after the failing call, before another one changes errno.
std::string reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Writes, syncs and closes fd; false (and why) at the first step that fails.
bool fillAndClose(int fd, const void* data, size_t size, std::string& error) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  bool ok = true;
  while (ok && done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n > 0) {
      // A write may take only part of the data, so the loop goes on from there: 4096 of 10000
      // bytes leaves 5904.
      done += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 sets no errno, so one is supplied for the message.
      if (n == 0) errno = EIO;
      error = reason("cannot write");
      ok = false;
    }
  }
  if (ok && ::fsync(fd) != 0) {
    error = reason("cannot write to the disk");
    ok = false;
  }
  // The descriptor is closed even after a failure, but the first error is the one reported.
  if (::close(fd) != 0 && ok) {
    error = reason("cannot close");
    ok = false;
  }
  return ok;
}

bool writeNew(const std::string& path, const void* data, size_t size, std::string& error) {
  // O_EXCL makes the existence check and the creation one step. When it fails nothing is unlinked,
  // so a file already there survives.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = reason("cannot create");
    return false;
  }
  if (fillAndClose(fd, data, size, error)) return true;
  ::unlink(path.c_str());
  return false;
}

bool writeReplacing(const std::string& path, const void* data, size_t size, std::string& error) {
  // The temporary name extends the target path, keeping both in one directory, because rename
  // cannot cross file systems.
  std::vector<char> temp(path.begin(), path.end());
  for (char c : std::string(".XXXXXX")) temp.push_back(c);
  temp.push_back('\0');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = reason("cannot create");
    return false;
  }
  // mkostemp makes the file private; the finished file is as readable as the store.
  ::fchmod(fd, 0644);
  bool ok = fillAndClose(fd, data, size, error);
  if (ok && std::rename(temp.data(), path.c_str()) != 0) {
    error = reason("cannot rename into place");
    ok = false;
  }
  if (!ok) ::unlink(temp.data());
  return ok;
}

}  // namespace

bool writeWholeFile(const std::string& path, const void* data, size_t size, ExistingFile existing,
                    std::string& error) {
  return existing == ExistingFile::Keep ? writeNew(path, data, size, error)
                                        : writeReplacing(path, data, size, error);
}

}  // namespace engine
