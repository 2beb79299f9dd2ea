#pragma once

#include <vector>

#include "platform/loop/task.h"

namespace platform {

// Transitions that are held and released together. Pausing holds only those that exist at that
// moment: one added afterwards runs.
class PausableGroup {
 public:
  void Add(Task task) {
    std::erase_if(tasks_, [](const Task& held) { return !held.alive(); });
    tasks_.push_back(std::move(task));
  }

  void SetPaused(bool paused) {
    for (const Task& task : tasks_) task.SetPaused(paused);
  }

 private:
  std::vector<Task> tasks_;
};

}  // namespace platform
