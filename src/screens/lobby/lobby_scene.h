#pragma once

#include <optional>

#include "core/shared.h"
#include "screens/help/help_book.h"
#include "screens/lobby/court_view.h"
#include "screens/lobby/lobby_menu.h"
#include "screens/lobby/matches.h"

namespace quillomar {

// The multiplayer lobby: the help screen without its captions, and a menu from which the player
// hosts a game or joins one. The court is on show whenever the menu has made way for a match.
class LobbyScene : public platform::Scene {
 public:
  explicit LobbyScene(Shared& shared);

  void Enter() override;
  void Exit() override;

 private:
  void ShowMenu();
  void ShowCourt();
  void StartHosting();
  void StartScanning();
  void Connect(platform::Endpoint server);
  void OnConnectionEnded();

  Shared& shared_;
  const platform::Discovery discovery_;
  HelpBook book_;
  Court court_;
  CourtView court_view_;
  std::optional<LobbyMenu> menu_;
  std::optional<HostedMatch> hosted_;
  // A guest has one of these two at a time.
  std::optional<platform::ServerScanner> scanner_;
  std::optional<JoinedMatch> joined_;
};

}  // namespace quillomar
