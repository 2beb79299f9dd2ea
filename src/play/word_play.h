#pragma once

#include <optional>
#include <string>

#include "core/shared.h"
#include "play/level.h"
#include "play/play_views.h"
#include "play/word_builder.h"

namespace quillomar {

// What the player's touches do during a level: taking letters and special objects, the cross, and
// the tick. It applies the rules, and tells the views and the loudspeaker what came of them.
class WordPlay {
 public:
  WordPlay(Scope& scope, Shared& shared, Level& level, PlayViews& views, const WordLists& lists,
           platform::Random& random);
  WordPlay(const WordPlay&) = delete;
  WordPlay& operator=(const WordPlay&) = delete;

  platform::Signal<void()> net_taken;
  platform::Signal<void(const std::string& word)> word_accepted;

 private:
  void touch_screen(const platform::Touch& touch);
  // Returns false if the touch belongs to a button that the letter covers.
  bool TakeLetter(FallingObject& letter);
  void TakeSpecial(const FallingObject& object);
  void Explode(Vec2 centre);

  void DoCrossTouch();
  void DoNewWordCheck();
  void DoTickTouch();
  void ShowCheck(const WordCheck& check);
  // At once, or a moment later if the last letter was taken where a button is about to appear.
  void ShowButton(const Handle<Image>& button, std::function<bool()> reason);
  void ClearWord();
  void Announce(std::optional<Achievement> achievement);

  Scope& scope_;
  Shared& shared_;
  platform::Audio& audio_;
  Level& level_;
  PlayViews& views_;
  platform::Random& random_;
  WordBuilder word_;
  bool TickDelay = false;
};

}  // namespace quillomar
