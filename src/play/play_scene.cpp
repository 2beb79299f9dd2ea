/*
 * A frame loop and a one-second tick drive the level: the loop deals objects and decides when the
 * level ends, and the tick advances the clock, the spoken counts and the music line. Play stands
 * still while the player has paused or an alert is open, and Hold is where either reason is set.
 * An accepted word may pause the game for its definition, and the next pause tap then resumes it.
 * Both endings go through StopPlay, which leaves the game paused while a banner runs and then
 * calls for the next scene.
 */
#include "play/play_scene.h"

#include <fmt/core.h>

#include "ui/device_events.h"
#include "ui/share.h"

namespace quillomar {
namespace {

constexpr double kEmailDelayMs = 100;

// Steps the game on to this level's number, and returns it.
int BeginLevel(GameState& game) {
  // This runs while random_ is being initialised. The dealer and the views are built later and
  // read the stored GameSeed, so random_ must stay declared before them.
  game.GameSeed = GameNumber::Of(StepGameNumber(game.GameSeed.value));
  game.ObjectsPerSecond = ObjectsPerSecondAt(game.level);
  return game.GameSeed.value;
}

// English voices are shared and already loaded; for another language they are loaded from the
// documents directory each time the scene is built.
Voices VoicesFor(Shared& shared) {
  if (shared.language() == Language::kEnglish) return shared.sounds.english;
  return LoadPackVoices(shared.engine.audio, shared.engine.directories.documents,
                        shared.language());
}

}  // namespace

PlayScene::PlayScene(Shared& shared, const Dictionary& dictionary)
    : Scene(shared.engine.stage),
      shared_(shared),
      audio_(shared.engine.audio),
      random_(BeginLevel(shared.game)),
      voices_(VoicesFor(shared)),
      level_(shared.game),
      dealer_(shared.RandomNumbers, shared.game.GameSeed.value, shared.language()),
      views_(scope(), view(), shared, level_, dealer_),
      word_play_(scope(), shared, level_, views_, dictionary.lists, random_),
      saved_page_(scope(), shared.engine, shared.screen) {
  shared.music.CurrentGameMessage.clear();
  shared.music.NextSongDelayFlag = false;
  shared.music.PausingSong = false;

  OnTurn(scope(), shared.engine.input, [this] { DoGameScreenRotation(); });
  OnBackKey(scope(), shared.engine.input, [this] { DoPauseTouch(); });
  scope().Listen(word_play_.net_taken, [this] { RaiseNetWalls(); });
  scope().Listen(word_play_.word_accepted, [this](const std::string& word) {
    if (shared_.settings.DoOnLineLookup) DoDefinitionLookUp(word);
  });
  scope().Listen(views_.look_up.page_requested, [this] { views_.word_row.PutBackCopy(); });
  ListenToOverlay();

  // An alert may already be up when the level begins, such as the loader's word of a missing
  // file, or come later, such as a download's error. The player cannot reach the game through
  // it, so the game waits for the answer.
  platform::Alerts& alerts = shared.engine.alerts;
  // The signal reports later changes, so an alert that is already open has to be asked for. Hold
  // reaches into the field, so this must wait until the views exist.
  Hold(level_.held_by_alert, alerts.any_open());
  scope().Listen(alerts.opened, [this](bool open) { Hold(level_.held_by_alert, open); });
}

void PlayScene::ListenToOverlay() {
  PauseOverlay& overlay = views_.overlay;
  scope().Listen(overlay.pause_tapped, [this] { DoPauseTouch(); });
  scope().Listen(overlay.home_tapped, [this] { DoHomeTouch(); });
  scope().Listen(overlay.email_tapped, [this] { DoEmailTouch(); });
  scope().Listen(overlay.facebook_tapped, [this] { DoFaceBookTouch(); });
  scope().Listen(overlay.starfield_switched, [this](bool on) { views_.backdrop.SetStarfield(on); });
}

void PlayScene::Enter() {
  shared_.game.LevelWordsCorrect.clear();
  shared_.game.levelscore = 0;
  scope().EachFrame([this] { main_loop(); });
  scope().Every(1000, [this] { ClockTick(); });
}

// Quitting through the home button doesn't pass through StopPlay, so the looping wall sound and
// the falling objects have to be ended here too.
void PlayScene::Exit() {
  views_.look_up.Close();
  views_.marquee.Clear();
  views_.field.ClearFallingObjects();
  DropNetWalls();
}

void PlayScene::main_loop() {
  views_.marquee.Show(shared_.music.CurrentGameMessage);
  // The target is tested before the time, so a word in the last grace second still wins.
  if (level_.GamePaused) {
    views_.overlay.Update();
  } else if (level_.held_by_alert) {
    // Nothing moves, and nothing ends, until the alert is answered.
  } else if (level_.PointsToQualify <= 0) {
    DoLevelComplete();
  } else if (level_.has_time()) {
    RunLevel();
  } else {
    DoGameOver();
  }
}

void PlayScene::RunLevel() {
  views_.banners.TurnAchievement();
  views_.backdrop.Update(shared_.settings.BackgroundRotate, random_);
  if (level_.EndCountIn()) views_.banners.EndCountIn();
  if (!level_.ClockRunning && level_.TimeSoFar >= 0) views_.banners.ShowCountIn(level_.TimeSoFar);

  FallingField& field = views_.field;
  if (field.walls().up() && wall_times_.AreDue(now(), level_)) DropNetWalls();
  field.walls().Recolor(random_);
  // At most one object is dealt a frame. At 4 objects a second the gap is 250 ms, and as
  // LastDealTime starts at minus infinity, the first object comes at once.
  if (field.size() <= FallingField::MaxObjects &&
      platform::HasPassed(1000.0 / shared_.game.ObjectsPerSecond, LastDealTime, now())) {
    field.DealNextObject(shared_.settings.DoLetterPreview);
    LastDealTime = now();
  }
}

void PlayScene::ClockTick() {
  if (!level_.running()) return;
  level_.ClockTick();
  MusicPlayer& music = shared_.music;
  music.CurrentGameMessage =
      audio_.IsPlaying(channel::kMusic) ? music.SongLine() : music.LevelLine();
  // The clock can run below zero during the grace time; the display and the voice then stay as
  // they were.
  if (level_.RemainingTime < 0) return;

  views_.hud.ShowTimes();
  // Zero plays Snd_go and n plays Snd_count[n - 1], so 3 takes index 2; n must not exceed the
  // number of recorded counts.
  const auto say = [this](int number) {
    audio_.Play(channel::kCount, number == 0 ? voices_.Snd_go : voices_.Snd_count[number - 1]);
  };
  if (!level_.ClockRunning) {
    views_.overlay.ShowPauseButton();
    // The number falls as TimeSoFar rises: one tick before kGoTick says 1, and kGoTick itself says
    // go.
    if (level_.TimeSoFar <= Level::kGoTick) say(Level::kGoTick - level_.TimeSoFar);
  }
  // The closing count starts as high as there are recordings: with ten of them it would run from
  // 10 to 1, and zero is silent.
  if (level_.RemainingTime >= 1 && level_.RemainingTime <= std::ssize(voices_.Snd_count)) {
    say(level_.RemainingTime);
  }
}

// If the walls are already up, Raise does nothing, but their timer is still launched again from
// now.
void PlayScene::RaiseNetWalls() {
  audio_.PlayLooping(channel::kWalls, shared_.sounds.Snd_wall);
  wall_times_.Launch(now());
  views_.field.walls().Raise();
}

void PlayScene::DropNetWalls() {
  views_.field.walls().Drop();
  audio_.Stop(channel::kWalls);
}

void PlayScene::DoLevelComplete() {
  level_.LevelComplete = true;
  views_.hud.ShowTargetReached();
  StopPlay();
  audio_.Play(channel::kLevelEnd, voices_.Snd_levelfinish);
  views_.banners.ShowLevelComplete([this] { Leave("menu"); });
}

void PlayScene::DoGameOver() {
  level_.GameEnded = true;
  StopPlay();
  audio_.Play(channel::kLevelEnd, voices_.Snd_gameover);
  views_.banners.ShowGameOver([this] { Leave("gameover"); });
}

void PlayScene::StopPlay() {
  DropNetWalls();
  // Both ends of a level rely on this pause to stop main_loop from reaching them twice.
  SetPaused(true);
  views_.field.ClearFallingObjects();
  views_.word_row.HideAll();
  views_.overlay.ShowPauseButton(false);
}

void PlayScene::Leave(const std::string& scene) {
  shared_.engine.scenes.GoTo(scene, Effect::kZoomOutIn);
}

// The pause button, the resume button and the back key all arrive here, so the direction comes
// from GamePaused alone. A look-up has set it already, and the next tap resumes.
void PlayScene::DoPauseTouch() {
  // Unpausing a finished level would let main_loop run its ending a second time.
  if (level_.over()) return;
  // Copied on both taps: on the way back this picks up what the music console changed during the
  // pause, in time for SaveSettings.
  shared_.settings.CopyLiveValues(audio_.Volume(channel::kMusic), audio_.Volume(channel::kScreen),
                                  shared_.music.playlist.CurrentSongNumber);
  SetPaused(!level_.GamePaused);
  if (level_.GamePaused) return views_.overlay.ShowPauseOverlay();
  shared_.settings.SaveSettings();
  saved_page_.OnGameResumed();
  views_.word_row.PutBackCopy();
  views_.look_up.Close();
  views_.overlay.HidePauseOverlay();
}

// `reason` must be one of the flags that level_.held() reads, as the change is found by asking
// before and after. If an alert opens and closes during a pause, held() stays true throughout and
// neither the field nor the wall timer is touched.
void PlayScene::Hold(bool& reason, bool on) {
  const bool was_held = level_.held();
  reason = on;
  const bool held = level_.held();
  if (held == was_held) return;
  views_.field.SetPaused(held);
  if (held) {
    wall_times_.Pause(now());
    audio_.Pause(channel::kWalls);
  } else {
    wall_times_.Resume(now());
    audio_.Resume(channel::kWalls);
  }
}

void PlayScene::DoDefinitionLookUp(const std::string& word) {
  SetPaused(true);
  // In landscape the ring would stand still behind the name of the site.
  views_.banners.HideAchievement();
  views_.look_up.Open(word);
  views_.overlay.ShowForLookUp();
}

void PlayScene::PauseForLookUp() {
  SetPaused(true);
  views_.overlay.ShowForLookUp();
  views_.overlay.ShowResumeButton();
}

// Button 0 is "Yes"; with "No" the game simply stays paused, since the alert never touched
// GamePaused.
void PlayScene::DoHomeTouch() {
  audio_.Play(channel::kQuit, shared_.sounds.Snd_clockhit);
  shared_.engine.alerts.Show(
      scope(), {"Quit Current Game?", "Do you want to quit current game?", {"Yes", "No"}},
      [this](size_t button) {
        if (button == 0) Leave("mainmenu");
      });
}

void PlayScene::DoEmailTouch() {
  audio_.Play(channel::kShare, shared_.sounds.Snd_whoosh);
  // Hidden at once, so the mail button can't be tapped again during the delay; if the overlay is
  // still up, CaptureField shows the buttons again.
  views_.overlay.HideShareButtons();
  scope().After(kEmailDelayMs, [this] {
    if (const auto picture = CaptureField()) MailPicture(shared_.engine, *picture, share_title());
  });
}

void PlayScene::DoFaceBookTouch() {
  if (const auto picture = CaptureField()) PostPicture(shared_, *picture);
}

std::optional<Path> PlayScene::CaptureField() {
  // The game may have been resumed since the tap.
  const bool overlay_is_up = views_.overlay.is_up();
  // Hiding the overlay shows the pause button as a side effect, and showing it again below takes
  // that button away.
  if (overlay_is_up) views_.overlay.HidePauseOverlay();
  std::optional<Path> picture = CaptureScreen(shared_.engine, share_title());
  if (overlay_is_up) views_.overlay.ShowPauseOverlay();
  return picture;
}

// The game number and then the score, so game 1234 with 560 points gives "1234 560".
std::string PlayScene::share_title() const {
  return fmt::format("{} {}", shared_.game.GameSeed.value, shared_.game.score);
}

}  // namespace quillomar
