#pragma once

#include <deque>
#include <string>

#include "platform/display/node.h"
#include "platform/input/input.h"
#include "platform/loop/scope.h"
#include "platform/services/network_page.h"

namespace platform {

// What the local game network draws over the game: its pages, and the banner that announces an
// achievement. A page takes all input until its button, Enter or the back key closes it.
class NetworkViews {
 public:
  NetworkViews(Stage& stage, Input& input);

  // Replaces the open page.
  void Open(NetworkPage page);
  void Close();
  bool is_open() const { return static_cast<bool>(view_); }

  // The banners take no input, and come one after another.
  void Announce(const std::string& achievement);

 private:
  bool OnKey(const Key& key);
  void Build();
  void AddList(const Rect& area);
  void AddCloseButton(const Rect& area);
  void ShowNextBanner();

  Stage& stage_;
  NetworkPage page_;
  Handle<Group> view_;
  std::deque<std::string> announcements_;  // The first is on show.
  Scope view_scope_;
  Scope scope_;
};

}  // namespace platform
