#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/node.h"
#include "platform/input/input.h"
#include "platform/loop/scope.h"
#include "platform/loop/signal.h"

namespace platform {

struct Alert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons{"OK"};
};

// Alerts drawn in the window, the newest in front. They take all input while they are up, but
// never stop the loop. Enter presses the first button; the back key closes one unanswered.
class Alerts {
 public:
  // Receives the button's index, counted from 0.
  using Listener = std::function<void(size_t button)>;

  Alerts(Stage& stage, Input& input);

  // The alert closes by itself when `scope` ends. One given no buttons gets an "OK".
  void Show(const Scope& scope, Alert alert, Listener answered = {});

  // Back to front.
  std::vector<Alert> open() const;
  bool any_open() const;
  // Where on the screen the frontmost alert has the button of that label.
  std::optional<Vec2> FindButton(const std::string& label) const;

  // True when the first alert comes up, false when the last has gone, before its answer is heard.
  // One whose scope has ended counts as gone at the end of that frame.
  Signal<void(bool open)> opened;

 private:
  struct Entry {
    Alert alert;
    Listener answered;
    Lifetime owner;
  };

  bool OnKey(const Key& key);
  void Close(std::optional<size_t> button);
  void DropOrphans();
  void TellOpened();
  void ShowFrontmost();
  void AddButtons(Group& panel, const Alert& alert, double top);

  Stage& stage_;
  std::vector<Entry> entries_;
  Handle<Group> view_;
  std::vector<Handle<Node>> buttons_;
  bool told_open_ = false;
  Scope scope_;
};

}  // namespace platform
