#pragma once

#include <limits>
#include <optional>
#include <string>

#include "core/shared.h"
#include "dictionary/word_lists.h"
#include "play/dealer.h"
#include "play/level.h"
#include "play/play_views.h"
#include "play/spare_operations.h"
#include "play/word_play.h"

namespace quillomar {

// The game screen. One visit plays one level, from the count-in to the banner that ends it. The
// scene keeps the level moving: its main loop, its clock, the net, pausing and the ways out.
class PlayScene : public platform::Scene {
 public:
  PlayScene(Shared& shared, const Dictionary& dictionary);

  void Enter() override;
  void Exit() override;

  // The look-up's pause with no page and no wait for the resume button. Nothing asks for it yet.
  void PauseForLookUp();

 private:
  void ListenToOverlay();
  void DoGameScreenRotation() { views_.SetUpGameScreenPlacements(); }

  void main_loop();
  void RunLevel();
  void ClockTick();
  void RaiseNetWalls();
  void DropNetWalls();
  void DoLevelComplete();
  void DoGameOver();
  void StopPlay();
  void Leave(const std::string& scene);

  void DoPauseTouch();
  void SetPaused(bool paused) { Hold(level_.GamePaused, paused); }
  // Sets one of the reasons that hold play, and holds or releases the field when that changes
  // whether anything holds it.
  void Hold(bool& reason, bool on);
  void DoDefinitionLookUp(const std::string& word);
  void DoHomeTouch();
  void DoEmailTouch();
  void DoFaceBookTouch();
  // Saves a picture of the field without the overlay.
  std::optional<Path> CaptureField();
  std::string share_title() const;

  double now() const { return shared_.engine.loop.now(); }

  Shared& shared_;
  platform::Audio& audio_;
  // Seeded with the level's game number.
  platform::Random random_;
  const Voices voices_;
  Level level_;
  WallTimes wall_times_;
  Dealer dealer_;
  PlayViews views_;
  WordPlay word_play_;
  SavedPageListener saved_page_;
  double LastDealTime = -std::numeric_limits<double>::infinity();
};

}  // namespace quillomar
