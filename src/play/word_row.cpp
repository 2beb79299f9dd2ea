/*
 * Draws the word under construction with its score, suggestion and buttons, and animates accepted
 * words. Each check sets the word's colour and largest scale, and Fit then shrinks the word and
 * the suggestion to the space between the buttons. Flights use separate copies of the word and
 * score, so the originals can be cleared for the next word while the copies are still moving.
 */
#include "play/word_row.h"

#include "core/charsets.h"
#include "platform/display/image.h"
#include "platform/display/tween.h"

namespace quillomar {
namespace {

// How the word is drawn for one result of a check, with a colour for each kind of text. The scale
// is an upper limit, since a long word is shrunk to fit.
struct Look {
  Color in_charset;
  Color in_system_font;
  double scale;
};

// By WordCheck::Result.
constexpr Look kLooks[] = {
    {Color::Bytes(0, 255, 0), Color::Bytes(50, 205, 50), 1.2},
    {Color::Bytes(255, 255, 0), Color::Bytes(255, 215, 0), 1},
    {Color::Bytes(178, 34, 34), Color::Bytes(178, 34, 34), 1},
};

}  // namespace

// The labels are created inside `group_`, so it must stay declared before them in the class. The
// buttons belong to `layer` itself and not to the group.
WordRow::WordRow(Scope& scope, Group& layer, const Screen& screen, Language language,
                 bool system_font)
    : picCross(layer.Add<Image>("cross.png", screen.btnSize)),
      picTick(layer.Add<Image>("tick.png", screen.btnSize)),
      scope_(scope),
      screen_(screen),
      language_(language),
      group_(layer.Add<Group>()),
      Txt_Suggestion(*group_, {CharsetName(Font::kSuggestion, language), screen.btnSize / 4},
                     system_font, language),
      // These two are never in a language's own letters.
      Txt_WordScore(*group_, {kWordScoreCharset, screen.btnSize / 2}, system_font, {}),
      Txt_WordScoreClone(*group_, {kWordScoreCharset, screen.btnSize / 2}, system_font, {}),
      Txt_Word(*group_, {CharsetName(Font::kWord, language), screen.btnSize / 1.4}, system_font,
               language),
      Txt_WordClone(*group_, {CharsetName(Font::kHeading, language), screen.btnSize / 1.4},
                    system_font, language) {
  group_->ToBack();
  // With the system font this call would replace the gradient fill by the empty colour given here.
  if (!system_font) Txt_WordClone.SetColor({0, 1, 0}, {});
  for (const WordLabel* label : {&Txt_Word, &Txt_Suggestion}) {
    scope.Listen((*label)->tapped, [this] { word_tapped.Emit(); });
  }
  Clear();
}

void WordRow::Layout() {
  const double half = screen_.btnSize / 2;
  const double middle = screen_.screenW / 2;
  picCross->position = {half, screen_.screenH - half};
  picTick->position = screen_.size() - Vec2{half, half};
  Txt_Word->position = {middle, screen_.screenH - screen_.btnSize / 1.4};
  // The score is placed from the word's position and height, so the word has to be placed first.
  Txt_WordScore->position = Txt_Word->position - Vec2{0, Txt_Word->height()};
  Txt_WordScoreClone->position = Txt_WordScore->position;
  Txt_Suggestion->position = {middle, screen_.screenH - Txt_Suggestion->height() / 2};
  Fit();
}

void WordRow::Fit() {
  // The buttons' discs are a little smaller than their pictures.
  const double room = screen_.screenW - 1.8 * screen_.btnSize;
  // The scale comes from the latest ShowCheck, so a ShowWord before the next check still fits the
  // word by the earlier result.
  Txt_Word.FitInto(room, word_scale_);
  Txt_Suggestion.FitInto(room);
}

void WordRow::ShowWord(const std::string& word) {
  Txt_Word.SetText(word);
  Fit();
}

void WordRow::ShowCheck(const WordCheck& check, int score) {
  const Look& look = kLooks[static_cast<size_t>(check.result)];
  Txt_Word.SetColor(look.in_charset, look.in_system_font);
  word_scale_ = look.scale;
  Txt_Suggestion.SetText(check.suggestion);
  Txt_WordScore.SetText(std::to_string(score));
  // Comes after the score is written, because it uses the same label and has to replace the
  // number.
  if (check.result == WordCheck::Result::kNoMatch) ShowNoMatch();
  Fit();
}

void WordRow::ShowScore(int score) {
  Txt_WordScore.SetText(score > 0 ? std::to_string(score) : "");
}

void WordRow::ShowNoMatch() {
  Txt_WordScore.SetText(language_ == Language::kEnglish ? "NEVER MATCH" : ". . . . .");
}

void WordRow::Clear() {
  for (WordLabel* label : {&Txt_Word, &Txt_WordScore, &Txt_Suggestion}) label->SetText("");
  picCross->Hide();
  picTick->Hide();
}

void WordRow::HideAll() {
  // Hiding the group would not hide the buttons, which lie outside it; Clear does that.
  Clear();
  group_->Hide();
}

void WordRow::FlyAway(const std::string& word, int score) {
  LaunchCopies(word, score);
  word_flight_ = Animate(scope_, Txt_WordClone.node(),
                         {.ms = 700, .position = Vec2{screen_.screenW / 2, 0}, .scale = 3},
                         [this] { PutBackCopy(); });
}

void WordRow::FlyToCentre(const std::string& word, int score, std::function<bool()> keep_word) {
  LaunchCopies(word, score);
  // Longer words grow less: 5 letters are drawn at 2, 8 at 1.4, and 9 or more at 1.
  const double scale = word.size() < 6 ? 2 : word.size() < 9 ? 1.4 : 1;
  word_flight_ = Animate(scope_, Txt_WordClone.node(),
                         {.ms = 1000, .position = screen_.centre(), .scale = scale},
                         [this, keep_word = std::move(keep_word)] {
                           // Asked on landing, not at launch. A copy that is kept stays in the
                           // centre until PutBackCopy is called, at the latest by the next launch.
                           if (!keep_word()) PutBackCopy();
                         });
}

void WordRow::PutBackCopy() {
  word_flight_.Cancel();
  Txt_WordClone->SetScale(1);
  Txt_WordClone->position = {screen_.screenW / 2, screen_.screenH - screen_.btnSize / 2};
  Txt_WordClone->Hide();
}

void WordRow::LaunchCopies(const std::string& word, int score) {
  // Ends any flight still under way and resets the scale; otherwise the old animation would go on
  // moving the copy with its new word.
  PutBackCopy();
  Txt_WordClone.SetText(word);
  Txt_WordClone->position = Txt_Word->position;
  Txt_WordClone->Show();

  // The score's copy has a flight of its own, which PutBackCopy does not touch, so it is stopped
  // and reset here.
  score_flight_.Cancel();
  Txt_WordScoreClone.SetText(std::to_string(score));
  Txt_WordScoreClone->position = Txt_WordScore->position;
  Txt_WordScoreClone->SetScale(1);
  Txt_WordScoreClone->Show();
  score_flight_ = Animate(
      scope_, Txt_WordScoreClone.node(),
      {.ms = 1000, .position = screen_.centre(), .scale = 10, .easing = platform::Easing::kOutQuad},
      [this] { Txt_WordScoreClone->Hide(); });
}

}  // namespace quillomar
