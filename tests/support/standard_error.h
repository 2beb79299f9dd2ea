#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace quillomar {

// Takes what this process, its other threads and the children that it forks write to standard
// error for as long as it lives, so that a test can watch for a line while they go on.
class StandardError {
 public:
  StandardError() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    reader_ = ends[0];
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
  }
  StandardError(const StandardError&) = delete;
  StandardError& operator=(const StandardError&) = delete;
  ~StandardError() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(reader_);
  }

  // All that has been written so far.
  const std::string& text() {
    char buffer[4096];
    for (ssize_t got; (got = read(reader_, buffer, sizeof buffer)) > 0;) text_.append(buffer, got);
    return text_;
  }

 private:
  int saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  int reader_ = -1;
  std::string text_;
};

}  // namespace quillomar
