/*
 * Leads from the start of a game to its first level, in steps driven by the frame loop. The
 * constructor lays out the screen; Enter starts a frame handler that waits for ReadyForPlay, and a
 * second one that reads the dictionary if it is not loaded. ReadyForPlay is set by the get-ready
 * timer or after the last letter file, and leads to next_level, which opens the game scene.
 * Reading alternates between DictionaryDriver, which schedules a step, and LoadDictionary, which
 * carries it out.
 */
#include "dictionary/loading_scene.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/charsets.h"
#include "core/phrases.h"
#include "core/search_sites.h"
#include "online/score_service.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/tween.h"
#include "platform/text/bitmap_text.h"
#include "ui/device_events.h"
#include "ui/random_colors.h"

namespace quillomar {
namespace {

// Waited before each letter file, so the 26 files take at least 2.6 seconds.
constexpr double kStepPauseMs = 100;
constexpr double kGetReadyMs = 2200;
constexpr double kSpinAwayMs = 1000;
constexpr platform::Wave kWobble{.frequency = 200, .rotation_range = 5, .position_range = {8, 10}};

}  // namespace

LoadingScene::LoadingScene(Shared& shared, Dictionary& dictionary)
    : Scene(shared.engine.stage),
      shared_(shared),
      dictionary_(dictionary),
      content_(view().Add<Group>()),
      backdrop_(content_->Add<Rectangle>(Vec2{}, RandomGradient(shared.engine.random, 254))) {
  platform::Engine& engine = shared.engine;
  const Language language = shared.language();
  engine.alerts.Show(scope(), {"CurrentGameLanguage = " + LanguageKey(language)});

  ring_.TileBG(*content_, shared.screen.size());
  const bool loaded = dictionary.DictionaryLoaded;
  heading_ = AddText(Say(loaded ? Phrase::kGetReady : Phrase::kLoadingDictionary, language));
  percentage_ = AddText("   ");
  Layout(-1);
  if (loaded) {
    heading_->StartWave(kWobble);
    // The timer merely raises the flag; the frame handler started in Enter acts on it.
    scope().After(kGetReadyMs, [this] { ReadyForPlay = true; });
  }
  OnTurn(scope(), engine.input, [this] {
    Layout(1);
    ring_.TileBG(view(), shared_.screen.size());
  });

  shared.game.LevelWordsCorrect.clear();
  const SearchSites sites(shared.services, language);
  engine.web.Show(scope(), sites.AddressOf(shared.settings.CurrentSearchSite, "TEST"),
                  {0, 0, 2, 2});
  engine.audio.Stop(channel::kMusic);
  engine.audio.Play(channel::kScreen, shared.sounds.Snd_whoosh);
}

void LoadingScene::Enter() {
  shared_.music.playlist.SongRandomNumber = TablePosition(shared_.game.GameSeed.value);
  scope().EachFrame([this] {
    ring_.Advance();
    // The flag is cleared as it is read, so the following frames do not start next_level again.
    if (std::exchange(ReadyForPlay, false)) next_level();
  });
  if (!dictionary_.DictionaryLoaded) {
    // Made only in this case because its constructor empties the dictionary, which must not happen
    // to one that is already loaded.
    loader_.emplace(dictionary_, shared_.language(), shared_.engine.directories);
    scope().EachFrame([this] { DictionaryDriver(); });
  }
  createPlayer(shared_);
}

void LoadingScene::Exit() {
  ring_.removeBG();
  heading_->StopEffects();
}

Handle<BitmapText> LoadingScene::AddText(const std::string& text) {
  const auto label = content_->Add<BitmapText>(CharsetName(Font::kHeading, shared_.language()),
                                               text, kLoadingTextStyle);
  label->SetTint({0, 1, 0});
  return label;
}

void LoadingScene::Layout(double percentage_rows) {
  const Screen& screen = shared_.screen;
  // Leaves a margin of half a button on each side.
  backdrop_->Place(Rect::Around(screen.centre(), screen.size() - Vec2{1, 1} * screen.btnSize));
  heading_->position = screen.centre();
  // Fits the heading into 94% of the backdrop's width but never enlarges it: a width of 400 on a
  // backdrop of 300 gives 0.94 * 300 / 400 = 0.705.
  heading_->SetScale(std::min(1.0, 0.94 * backdrop_->width() / heading_->width()));
  percentage_->position = screen.centre() + Vec2{0, percentage_rows * screen.btnSize};
}

void LoadingScene::DictionaryDriver() {
  // The frame after a read schedules the next step, so the ring light and the percentage move
  // between two reads.
  if (std::exchange(read_this_frame_, false)) return;
  // A living task means that a step is already waiting. Without this test, further frames would
  // schedule more reads during the pause.
  if (dictionary_.DictionaryLoaded || pending_step_.alive()) return;
  if (loader_->read_all()) {
    loader_->FinishDictionary();
    ReadyForPlay = true;
  } else {
    pending_step_ = scope().After(kStepPauseMs, [this] { LoadDictionary(); });
  }
}

void LoadingScene::LoadDictionary() {
  const Color color = RandomColor(shared_.engine.random);
  heading_->SetTint(color);
  percentage_->SetTint(color);
  // The percentage and the file name are fetched before the read, which moves the loader on to the
  // next letter.
  percentage_->SetText(loader_->percentage());

  const std::string file = loader_->next_file();
  read_this_frame_ = true;
  if (loader_->LoadDictLetter()) return;
  // The first failure sets the flag, and later ones return here without an alert.
  if (std::exchange(told_of_missing_file_, true)) return;
  // One alert serves all the missing files: it names the first and counts the others.
  const int more = loader_->missing_files_ahead();
  const std::string message =
      more == 0
          ? file + " could not be read, so its words will not be found."
          : fmt::format("{} and {} more {} could not be read, so their words will not be found.",
                        file, more, more == 1 ? "file" : "files");
  platform::Warn("{}", message);
  // It stays until the player has read it, and the game waits beneath it.
  shared_.engine.alerts.Show(shared_.engine.scope, {"Missing file", message});
}

void LoadingScene::next_level() {
  // The picture is taken before the content is hidden. From then on it stands in for the whole
  // group, so the animation has a single node to turn and shrink.
  const auto picture = view().Add<platform::Snapshot>(*content_);
  picture->position = shared_.screen.centre();
  picture->ToBack();
  content_->Hide();
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
  Animate(scope(), picture, {.ms = kSpinAwayMs, .rotation = 360, .scale = 0.01}, [this, picture] {
    picture.Remove();
    shared_.engine.scenes.GoTo("play", Effect::kCrossFade);
  });
}

}  // namespace quillomar
