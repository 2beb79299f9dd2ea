/*
 * Switches the lobby between its menu, hosting, scanning and a joined game. Which of menu_,
 * hosted_, scanner_ and joined_ exist says where it stands. Host leads to StartHosting, Join to
 * StartScanning and a tapped row to Connect; when a connection ends, the menu returns and scanning
 * starts again. The hosted or joined game is handed the same court_ that the view draws.
 */
#include "screens/lobby/lobby_scene.h"

namespace quillomar {

LobbyScene::LobbyScene(Shared& shared)
    : Scene(shared.engine.stage),
      shared_(shared),
      discovery_{shared.services.discovery_address, shared.services.matchmaker_address},
      book_(*this, shared),
      court_view_(scope(), book_.frame().over_heading(), court_) {
  book_.HideCaptionsAndFirstPage();
  ScreenFrame& frame = book_.frame();
  scope().Listen(frame.became_ready, [this] { ShowMenu(); });
  scope().Listen(frame.laid_out, [this] {
    court_view_.LayOut(shared_.screen);
    if (menu_) menu_->LayOut();
  });

  auto& [paddle_1, paddle_2] = court_view_.paddles;
  scope().Listen(paddle_1.dragged, [this](double x) {
    if (joined_) joined_->role().MovePaddle(x);
  });
  scope().Listen(paddle_2.dragged, [this](double x) {
    if (hosted_) hosted_->role().MovePaddle(x);
  });
  scope().EachFrame([this] {
    court_view_.paddles.first.SetOwn(joined_ && joined_->role().controls_paddle_1());
    court_view_.paddles.second.SetOwn(hosted_.has_value());
  });
  frame.LayOut();
}

void LobbyScene::Enter() { book_.Enter("QUILLOMAR GAME LOBBY"); }

void LobbyScene::Exit() {
  book_.Exit();
  menu_.reset();
  hosted_.reset();
  scanner_.reset();
  joined_.reset();
}

void LobbyScene::ShowMenu() {
  court_view_.Show(false);
  menu_.emplace(scope().loop(), view(), shared_.screen,
                LobbyMenu::Actions{[this] { StartHosting(); }, [this] { StartScanning(); },
                                   [this](platform::Endpoint server) { Connect(server); }});
}

void LobbyScene::ShowCourt() {
  menu_.reset();
  // Assigned in place, as court_view_ keeps a reference to it. Hosting and joining start after
  // this, so that nothing they do to the court is wiped.
  court_ = {};
  court_view_.Show(true);
}

void LobbyScene::StartHosting() {
  if (scanner_) court_view_.paddles.first.TintLightRed();
  scanner_.reset();
  ShowCourt();
  hosted_.emplace(shared_.engine, discovery_, court_);
}

void LobbyScene::StartScanning() {
  if (hosted_) court_view_.paddles.second.TintLightRed();
  hosted_.reset();
  scanner_.emplace(scope().loop(), shared_.engine.http, discovery_,
                   [this](const platform::FoundServer& server) {
                     if (menu_) menu_->ShowServer(server);
                   });
}

void LobbyScene::Connect(platform::Endpoint server) {
  // The endpoint came by value, so it outlives the row that ShowCourt destroys along with the
  // menu.
  scanner_.reset();
  ShowCourt();
  joined_.emplace(scope().loop(), server, court_, [this] { OnConnectionEnded(); });
}

void LobbyScene::OnConnectionEnded() {
  joined_.reset();
  // The scanner's callback shows a server only while menu_ exists, so the menu comes first.
  ShowMenu();
  StartScanning();
}

}  // namespace quillomar
