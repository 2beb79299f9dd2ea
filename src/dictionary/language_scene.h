#pragma once

#include "core/shared.h"
#include "dictionary/flag_carousel.h"
#include "dictionary/pack_downloader.h"
#include "dictionary/swipe.h"
#include "dictionary/word_lists.h"
#include "platform/loop/scene.h"

namespace quillomar {

// Lets the player swipe to a language, and then play or go home. Either saves the choice, after
// fetching the language's pack if it is not installed yet. The back key leaves without saving.
class LanguageScene : public platform::Scene {
 public:
  LanguageScene(Shared& shared, Dictionary& dictionary, PackDownloader& downloader);

  void Exit() override;

 private:
  enum class Way { kPlay, kMenu };

  Language selection() const { return kLanguages[shared_.settings.LanguageIndex - 1]; }
  void LayOut();
  void OnTouch(const platform::Touch& touch);
  void Follow(Way way);
  void Download(Way pending);
  void SetDownloading(bool downloading);
  void AnimateDownload();
  void Whoosh();

  Shared& shared_;
  Dictionary& dictionary_;
  PackDownloader& downloader_;
  Swipe swipe_;
  bool downloading_ = false;

  // Back to front.
  Handle<Rectangle> backdrop_;
  Handle<Image> spiral_;
  FlagCarousel carousel_;
  Handle<Image> indicator_;
  Handle<ShadowedText> progress_;
  Handle<Image> home_;
  Handle<Image> picNextScene;
};

}  // namespace quillomar
