/*
 * Starts a program in a session of its own, with standard input and output on /dev/null. Launch
 * gathers the file actions from HandOver and the attributes from SetApart, spawns the child and
 * leaves a detached thread to wait for it.
 */
#include "platform/native/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <thread>

namespace platform {
namespace {

void HandOver(posix_spawn_file_actions_t& actions, const std::vector<int>& descriptors) {
  const int count = static_cast<int>(descriptors.size());
  // By way of numbers that are out of reach, since one descriptor may sit in another's place.
  int spare = kFirstHandedDescriptor + count;
  // For {4, 3} the spare numbers start at 5: the child copies 4 and 3 to 5 and 6, then those to 3
  // and 4. Copying 4 straight to 3 would overwrite the second descriptor.
  for (const int descriptor : descriptors) spare = std::max(spare, descriptor + 1);
  for (int i = 0; i < count; ++i) {
    posix_spawn_file_actions_adddup2(&actions, descriptors[i], spare + i);
  }
  for (int i = 0; i < count; ++i) {
    posix_spawn_file_actions_adddup2(&actions, spare + i, kFirstHandedDescriptor + i);
  }
  // This closes the spare copies too.
  posix_spawn_file_actions_addclosefrom_np(&actions, kFirstHandedDescriptor + count);
  // Comes after the copying, so that a handed descriptor numbered 0 or 1 is not replaced too
  // early.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
}

// With a process group of its own, the program is spared a Ctrl-C that was meant for the game.
void SetApart(posix_spawnattr_t& attributes) {
  sigset_t signals;
  sigemptyset(&signals);
  // Blocked and ignored signals are inherited across exec, so the mask is emptied and SIGPIPE goes
  // back to its default.
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

}  // namespace

bool Launch(const std::vector<std::string>& command, const std::vector<int>& descriptors) {
  // The extra element stays null and ends the argument list.
  std::vector<char*> arguments(command.size() + 1);
  std::ranges::transform(command, arguments.begin(),
                         [](const std::string& word) { return const_cast<char*>(word.c_str()); });

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  HandOver(actions, descriptors);
  SetApart(attributes);
  pid_t child = 0;
  // The error number is the return value; errno is not used.
  const int error =
      posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;

  std::thread([child] {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
  }).detach();
  return true;
}

}  // namespace platform
