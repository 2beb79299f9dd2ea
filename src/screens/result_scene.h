#pragma once

#include <string>

#include "core/shared.h"
#include "ui/columns_view.h"
#include "ui/screen_frame.h"
#include "ui/share_buttons.h"

namespace quillomar {

// What follows every level: it stores the results, and shows them with the best words. After a
// passed level it leads to the next. At game over it also reports the game to the outside world,
// and leads home or into a new game.
class ResultScene : public platform::Scene {
 public:
  struct Variant {
    bool game_over;
    const char* share_title;
    // Where the play button leads.
    const char* next_scene;
  };
  static constexpr Variant kLevelSummary{false, "Level Complete", "play"};
  static constexpr Variant kGameOver{true, "Game Over", "loading"};

  ResultScene(Shared& shared, const Variant& variant);

  void Enter() override;
  void Exit() override;

 private:
  bool game_over() const { return variant_.game_over; }
  void ShowResults();
  void OnPlay();
  void StartNewGame();
  void LeaveFor(const std::string& scene);

  Shared& shared_;
  const Variant variant_;
  ScreenFrame frame_;
  ColumnsView columns_;
  ShareContent share_content_;
  ShareButtons share_buttons_;
};

}  // namespace quillomar
