/*
 * Runs the language choice, from swipe to saved setting. A touch moves LanguageIndex and the
 * carousel; a tap on the play button, the large flag or the home button enters Follow, which
 * either starts a download or commits the choice and changes scene. A successful download calls
 * Follow again with the same Way, so the commit has a single path. While downloading_ is set,
 * OnTouch and Follow do nothing, which keeps selection() on the language being fetched.
 */
#include "dictionary/language_scene.h"

#include <fmt/core.h>

#include "core/charsets.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "ui/device_events.h"
#include "ui/random_colors.h"
#include "ui/screen_frame.h"
#include "ui/spiral.h"

namespace quillomar {
namespace {

// Each frame of a download.
constexpr double kIndicatorTurn = 1;
constexpr double kFlagGrowth = 0.011;

}  // namespace

LanguageScene::LanguageScene(Shared& shared, Dictionary& dictionary, PackDownloader& downloader)
    : Scene(shared.engine.stage),
      shared_(shared),
      dictionary_(dictionary),
      downloader_(downloader),
      swipe_(shared.screen.btnSize / 2),
      backdrop_(view().Add<Rectangle>(Vec2{}, RandomGradient(shared.engine.random))),
      spiral_(AddSpiral(scope(), view(), shared.screen)),
      carousel_(scope(), view(), shared.screen, [this] { Follow(Way::kPlay); }),
      indicator_(view().Add<Image>("btnDownloading.png", shared.screen.btnSize)),
      progress_(AddCaption(view(), shared.screen)),
      home_(view().Add<Image>("btnHome.png", shared.screen.btnSize)),
      picNextScene(view().Add<Image>("play.png", shared.screen.btnSize)) {
  // This screen offers no sharing, so nothing shows these two.
  const double btnSize = shared.screen.btnSize;
  view().Add<Image>("btnfacebook.png", btnSize)->Hide();
  view().Add<Image>("picQuillomarHeading.png", Vec2{2.48 * btnSize, btnSize / 2.24})->Hide();

  carousel_.Show(selection());
  // Gives the buttons, the indicator and the progress text their first visibility.
  SetDownloading(false);
  LayOut();

  platform::Engine& engine = shared.engine;
  scope().Listen(picNextScene->tapped, [this] { Follow(Way::kPlay); });
  scope().Listen(home_->tapped, [this] { Follow(Way::kMenu); });
  scope().Listen(engine.input.touched, [this](const platform::Touch& touch) { OnTouch(touch); });
  scope().EachFrame([this] { AnimateDownload(); });
  OnBackKey(scope(), engine.input, [&] { engine.scenes.GoTo("mainmenu", Effect::kZoomOutIn); });
  OnTurn(scope(), engine.input, [this] { LayOut(); });
}

void LanguageScene::Exit() {
  Whoosh();
  carousel_.HideFlags();
}

void LanguageScene::LayOut() {
  const Screen& screen = shared_.screen;
  backdrop_->Place(shared_.engine.stage.bounds());
  // The carousel goes first, because the indicator's place depends on its bottom().
  carousel_.LayOut();
  // In the middle of the room below the names, which is short in landscape.
  indicator_->position = {screen.screenW / 2, (carousel_.bottom() + screen.screenH) / 2};
  progress_->position = indicator_->position;
  home_->position = BottomLeft(screen);
  picNextScene->position = BottomRight(screen);
}

void LanguageScene::OnTouch(const platform::Touch& touch) {
  if (downloading_) return;
  const Language language = LanguageAfter(selection(), swipe_.Follow(touch));
  // LanguageIndex counts from 1, and selection() subtracts the 1 again: the language with value 0
  // is stored as 1.
  shared_.settings.LanguageIndex = static_cast<int>(language) + 1;
  carousel_.Show(language);
}

void LanguageScene::Follow(Way way) {
  platform::Engine& engine = shared_.engine;
  // The back key may have come in the very frame in which the pack became ready.
  if (downloading_ || engine.scenes.changing()) return;
  const Language language = selection();
  if (language != Language::kEnglish &&
      !LanguagePackInstalled(engine.directories.documents, language)) {
    // Nothing has been saved at this point. The choice is committed when Follow runs again after
    // the pack has been installed.
    return Download(way);
  }

  if (way == Way::kPlay && shared_.game.language_to_choose) {
    // The main menu wrote the game's row in the language of that moment, before this choice.
    if (language != shared_.language()) shared_.db.SetGameLanguage(shared_.game, language);
    shared_.game.language_to_choose = false;
  }
  shared_.settings.CurrentGameLanguage = language;
  shared_.settings.SaveSettings();
  SwapForeignFont(engine.stage.charsets(), engine.resources, language);
  if (way == Way::kPlay) {
    Whoosh();
    // The loading scene reads no files while DictionaryLoaded is set, so words of another language
    // have to be marked as not loaded here.
    if (dictionary_.LastLanguageLoaded != language) dictionary_.DictionaryLoaded = false;
  }
  engine.scenes.GoTo(way == Way::kPlay ? "loading" : "mainmenu", Effect::kZoomOutIn);
}

void LanguageScene::Download(Way pending) {
  SetDownloading(true);
  const auto show_progress = [this](int percent) {
    progress_->SetText(fmt::format("{:02}%", percent));
  };
  const auto go_on = [this, pending](bool installed) {
    // This has to come before Follow, which returns at once while downloading_ is set. After a
    // failure it brings the buttons back, so the player can try again.
    SetDownloading(false);
    if (installed) Follow(pending);
  };
  // The downloader is held by reference and keeps the callbacks, which capture this scene, so both
  // are bound to the scene's scope.
  downloader_.DownloadLanguagePack(selection(),
                                   {scope().Guard(show_progress), scope().Guard(go_on)});
}

void LanguageScene::SetDownloading(bool downloading) {
  downloading_ = downloading;
  home_->Show(!downloading);
  picNextScene->Show(!downloading);
  indicator_->Show(downloading);
  progress_->Show(downloading);
  progress_->SetText("");

  Node& flag = carousel_.large_flag(selection());
  // Undoes the growth that AnimateDownload added, both before a new download and after its end.
  flag.SetScale(1);
  if (!downloading) return;
  flag.ToFront();
  indicator_->ToFront();
  progress_->ToFront();
}

void LanguageScene::AnimateDownload() {
  if (!downloading_) return;
  indicator_->rotation += kIndicatorTurn;
  Node& flag = carousel_.large_flag(selection());
  // The growth is added, not multiplied: 100 frames take the scale from 1 to 2.1.
  flag.SetScale(flag.scale.x + kFlagGrowth);
}

void LanguageScene::Whoosh() {
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
}

}  // namespace quillomar
