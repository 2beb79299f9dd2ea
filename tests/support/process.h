#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillomar {

// A running program. One that is still running at the end is killed.
class Process {
 public:
  struct Ending {
    // Below 0, the signal that ended it.
    int status;
    // Standard output and standard error together.
    std::string output;

    friend std::ostream& operator<<(std::ostream& out, const Ending& ending) {
      return out << ending.status << ": " << ending.output;
    }
  };

  // With `takes_input`, the program reads what Send writes; otherwise it reads the test's own
  // input.
  explicit Process(std::vector<std::string> command, bool takes_input = false) {
    std::vector<char*> arguments(command.size() + 1);
    for (size_t i = 0; i < command.size(); ++i) arguments[i] = command[i].data();
    int ends[2];
    int input[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0 ||
        (takes_input && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)) {
      throw std::runtime_error("cannot make a pipe");
    }
    id_ = fork();
    if (id_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (takes_input) dup2(input[0], STDIN_FILENO);
      dup2(ends[1], STDOUT_FILENO);
      dup2(ends[1], STDERR_FILENO);
      execvp(arguments[0], arguments.data());
      _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    output_ = ends[0];
    if (takes_input) close(input[0]);
    input_ = input[1];
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    if (id_ > 0) Stop(SIGKILL);
    close(output_);
  }

  // One line of input, to which the line feed is added. False once the program has ended: the
  // input is a socket, so that this raises no SIGPIPE.
  bool Send(const std::string& line) const {
    const std::string bytes = line + '\n';
    return send(input_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }

  pid_t id() const { return id_; }

  // Without its line feed.
  std::string ReadLine() const { return ReadUpTo('\n'); }

  // Ends the input first, so that a program that reads it to its end can finish.
  Ending Wait() {
    if (input_ >= 0) close(std::exchange(input_, -1));
    Ending ending{0, ReadUpTo('\0')};
    int status = 0;
    waitpid(id_, &status, 0);
    id_ = 0;
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return ending;
  }
  Ending Stop(int signal) {
    kill(id_, signal);
    return Wait();
  }

 private:
  std::string ReadUpTo(char end) const {
    std::string text;
    for (char byte = 0; read(output_, &byte, 1) == 1 && byte != end;) text += byte;
    return text;
  }

  pid_t id_;
  int output_;
  int input_;
};

}  // namespace quillomar
