// One run of the desktop program as a user starts it, its standard output
// and error read through one pipe.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace host::desktop {

// What the program may use; a file size limit comes with SIGXFSZ as a
// process starts with it (ending the process unless it ignores it).
struct ProgramLimits {
  rlim_t addressSpace = RLIM_INFINITY;
  rlim_t fileSize = RLIM_INFINITY;
};

class ProgramRun {
 public:
  // Starts POBBLEWICK_PROGRAM with these arguments, without these variables,
  // within these limits.
  ProgramRun(const std::vector<std::string>& args, const std::set<std::string>& unset = {},
             ProgramLimits limits = {}) {
    std::vector<std::string> argStore = {POBBLEWICK_PROGRAM};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
      if (!unset.count(std::string(*e, std::strcspn(*e, "=")))) envp.push_back(*e);
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (limits.addressSpace != RLIM_INFINITY) {
        const rlimit limit{limits.addressSpace, limits.addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
      }
      if (limits.fileSize != RLIM_INFINITY) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limits.fileSize;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
      }
      ::alarm(60);  // kept across execve: a program that hangs is ended (SIGALRM), not the test
      ::dup2(pipeFds[1], STDOUT_FILENO);
      ::dup2(pipeFds[1], STDERR_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    err_ = pipeFds[0];
  }
  ~ProgramRun() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      finish();
    }
  }

  bool started() const { return pid_ > 0 && err_ >= 0; }
  // Reads the output until a line holds text (true) or the program closes it.
  bool waitForLine(const std::string& text) {
    for (;;) {
      const size_t at = output_.find(text);
      if (at != std::string::npos && output_.find('\n', at) != std::string::npos) return true;
      if (!readSome()) return false;
    }
  }
  void signal(int number) const { ::kill(pid_, number); }
  // Reads the rest of the output and waits for the end; the wait status.
  int finish() {
    while (readSome()) {
    }
    if (status_ < 0) ::waitpid(pid_, &status_, 0);
    return status_;
  }
  const std::string& output() const { return output_; }

 private:
  bool readSome() {
    char buffer[4096];
    ssize_t n;
    do n = ::read(err_, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    output_.append(buffer, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int err_ = -1;
  int status_ = -1;
  std::string output_;
};

}  // namespace host::desktop
