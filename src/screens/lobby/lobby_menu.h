#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/device_profiles.h"
#include "core/platform_names.h"
#include "platform/display/shapes.h"
#include "platform/net/lan_discovery.h"
#include "platform/text/system_text.h"

namespace quillomar {

// The Host and Join buttons, and below them one row for each server found. It is on show for as
// long as it lives, and any of its actions may destroy it.
class LobbyMenu {
 public:
  struct Actions {
    std::function<void()> host;
    std::function<void()> join;
    std::function<void(platform::Endpoint server)> connect;
  };

  LobbyMenu(platform::Loop& loop, Group& parent, const Screen& screen, Actions actions);
  ~LobbyMenu() { group_.Remove(); }

  // A server that has a row already only has its text brought up to date.
  void ShowServer(const platform::FoundServer& server);
  void LayOut() const;

 private:
  struct Row {
    platform::FoundServer server;
    Handle<Rectangle> bar;
    Handle<SystemText> label;
  };

  Handle<SystemText> AddButton(const std::string& word, Vec2 centre, std::function<void()> action);
  void AddRow(const platform::FoundServer& server);
  void LayOutRow(const Row& row) const;

  const Screen& screen_;
  Actions actions_;
  Handle<Group> group_;
  Handle<SystemText> join_word_;
  std::vector<Row> rows_;
  Scope scope_;
};

}  // namespace quillomar
