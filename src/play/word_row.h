#pragma once

#include <string>

#include "core/device_profiles.h"
#include "platform/loop/scope.h"
#include "play/word_builder.h"
#include "play/word_label.h"

namespace quillomar {

// The strip at the bottom of the screen: the word being built, with its score above it and a
// suggestion below, between the cross and the tick.
class WordRow {
 public:
  WordRow(Scope& scope, Group& layer, const Screen& screen, Language language, bool system_font);
  WordRow(const WordRow&) = delete;
  WordRow& operator=(const WordRow&) = delete;

  // Both start hidden; whoever knows the word shows them.
  const Handle<Image> picCross;
  const Handle<Image> picTick;
  // On the word or on the suggestion.
  platform::Signal<void()> word_tapped;

  void Layout();

  void ShowWord(const std::string& word);
  // Colours the word, and shows its score and the suggestion.
  void ShowCheck(const WordCheck& check, int score);
  // Nothing for 0.
  void ShowScore(int score);
  void ShowNoMatch();
  // Also hides the buttons.
  void Clear();
  // For good, as the level ends.
  void HideAll();

  // Sends copies of an accepted word and its score flying. For a look-up the word stays in the
  // middle of the screen, unless `keep_word` says otherwise when it gets there.
  void FlyAway(const std::string& word, int score);
  void FlyToCentre(const std::string& word, int score, std::function<bool()> keep_word);
  void PutBackCopy();

 private:
  void LaunchCopies(const std::string& word, int score);
  void Fit();

  Scope& scope_;
  const Screen& screen_;
  Language language_;
  Handle<Group> group_;
  WordLabel Txt_Suggestion;
  WordLabel Txt_WordScore;
  WordLabel Txt_WordScoreClone;
  WordLabel Txt_Word;
  WordLabel Txt_WordClone;
  double word_scale_ = 1;
  Task word_flight_;
  Task score_flight_;
};

}  // namespace quillomar
