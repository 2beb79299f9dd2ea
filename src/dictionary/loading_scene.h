#pragma once

#include <optional>

#include "core/shared.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/ring_light.h"
#include "platform/text/bitmap_text.h"

namespace quillomar {

// The heading's and the percentage's. A little tighter than the charset's own spacing, it keeps
// the get-ready text of every language on one line.
inline constexpr platform::TextStyle kLoadingTextStyle{.wrap_width = 400, .spacing = -1.5};

// Stands between the start of a game and its first level. It loads the dictionary, or says "get
// ready" if that has been done, and then spins away to the game screen. It takes no input.
class LoadingScene : public platform::Scene {
 public:
  LoadingScene(Shared& shared, Dictionary& dictionary);

  void Enter() override;
  void Exit() override;

 private:
  Handle<BitmapText> AddText(const std::string& text);
  // `percentage_rows` is how many buttons' heights below the centre the percentage stands.
  void Layout(double percentage_rows);
  void DictionaryDriver();
  void LoadDictionary();
  void next_level();

  Shared& shared_;
  Dictionary& dictionary_;
  // All that spins away at the end.
  Handle<Group> content_;
  Handle<Rectangle> backdrop_;
  RingLight ring_;
  Handle<BitmapText> heading_;
  Handle<BitmapText> percentage_;

  std::optional<DictionaryLoader> loader_;
  Task pending_step_;
  bool told_of_missing_file_ = false;
  bool read_this_frame_ = false;
  bool ReadyForPlay = false;
};

}  // namespace quillomar
