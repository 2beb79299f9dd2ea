/*
 * Plays levels through the driver by looking, choosing and tapping in turn. Each look takes a new
 * screen dump and keeps the falling objects whose centres a tap would reach. A backtracking search
 * over the sorted words then picks the one with the highest score, and its letters are tapped one
 * by one. The word on the screen must equal the chosen one before the tick is tapped. The language
 * and its words are fixed at construction.
 */
#include "drive/test_player.h"

#include <algorithm>
#include <stdexcept>

#include "core/charsets.h"
#include "play/word_builder.h"

namespace quillomar {
namespace {

constexpr double kPatienceMs = 60000;
constexpr double kGlanceMs = 100;
constexpr double kButtonSize = 128;
// Keeps the search short when the net is full.
constexpr size_t kLongestWord = 7;
constexpr size_t kLettersConsidered = 16;

// Objects at another scale or not fully opaque are passed over, and a picture exactly 128 wide is
// too small. The text is read unchecked, since an object without a picture has one.
bool IsFalling(const ShownObject& object, const std::string& letter_charset) {
  if (object.scale < 0.999 || object.scale > 1.001 || object.alpha < 1) return false;
  if (object.image) {
    return object.size.x > kButtonSize &&
           (object.image == "bomb.png" || object.image == "net.png" || object.image == "time.png");
  }
  // The count-in's digits are in the same charset.
  return object.charset == letter_charset && object.text->size() == 1 && object.text->front() > '9';
}

// A bomb behind the tick would take the touch first.
bool CanTapTick(const ScreenDump& screen) {
  const ShownObject* tick = screen.FindImage("tick.png");
  return tick != nullptr && std::ranges::none_of(screen.objects, [&](const ShownObject& object) {
           return object.image == "bomb.png" && object.bounds().Contains(tick->centre);
         });
}

}  // namespace

// A word file that cannot be read counts as empty, so a language without files gives a player that
// finds no words. The driver must outlive the player.
TestPlayer::TestPlayer(Driver& driver)
    : driver_(driver), language_(driver.application().shared().language()) {
  const platform::Directories& directories = driver.engine().directories;
  const Path& directory =
      language_ == Language::kEnglish ? directories.resources : directories.documents;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto file = platform::ReadFile(directory / (LanguageKey(language_) + letter + ".txt"));
    platform::ForEachLine(file.value_or(""), [this](std::string_view word) {
      if (word.size() <= kLongestWord) words_.emplace_back(word);
    });
  }
  // Search looks up prefixes by binary search, which needs this order.
  std::ranges::sort(words_);
}

std::vector<ShownObject> TestPlayer::InReach() const {
  const ScreenDump screen = DescribeScreen(driver_.engine());
  const std::string charset = CharsetName(Font::kFallingLetter, language_);
  std::vector<ShownObject> falling;
  std::ranges::copy_if(screen.objects, std::back_inserter(falling),
                       [&](const ShownObject& object) { return IsFalling(object, charset); });

  // On a screen of 1024 by 768, centres must lie within the first 601.6 units of height, and the
  // corner starts at x = 896 and is 192 high.
  const Rect field{0, 0, screen.size.x, screen.size.y - 1.3 * kButtonSize};
  const Rect pause_corner{screen.size.x - kButtonSize, 0, kButtonSize, 1.5 * kButtonSize};
  std::vector<ShownObject> clear;
  for (const ShownObject& object : falling) {
    // Comparing addresses works because both are references into `falling`; a copy would block
    // itself. Draw order does not count, so two objects that cover each other's centres are both
    // left out.
    const auto is_in_the_way = [&](const ShownObject& other) {
      return &other != &object && other.bounds().Contains(object.centre);
    };
    if (field.Contains(object.centre) && !object.bounds().Overlaps(pause_corner) &&
        std::ranges::none_of(falling, is_in_the_way)) {
      clear.push_back(object);
    }
  }
  return clear;
}

std::string TestPlayer::LettersInReach() const {
  std::string letters;
  for (const ShownObject& object : InReach()) letters += object.text.value_or("");
  return letters;
}

std::string TestPlayer::WordShown() const {
  // The achievement ring shares the word's charset, and always holds a blank.
  for (const std::string& text :
       DescribeScreen(driver_.engine()).TextsIn(CharsetName(Font::kWord, language_))) {
    if (!text.empty() && text.find(' ') == std::string::npos) return text;
  }
  return "";
}

std::string TestPlayer::FindWord(size_t shortest) const {
  std::string letters = LettersInReach().substr(0, kLettersConsidered);
  std::string word;
  std::string best;
  Search(word, letters, shortest, best);
  return best;
}

// Adds one letter at a time and undoes each step, so both strings are unchanged on return. The
// first entry not below the prefix tells whether to go on: with only CAT and COT listed, CB leads
// to COT, which does not start with CB, and the branch ends.
void TestPlayer::Search(std::string& word, std::string& letters, size_t shortest,
                        std::string& best) const {
  const auto next = std::ranges::lower_bound(words_, word);
  if (next == words_.end() || !next->starts_with(word)) return;
  if (*next == word && word.size() >= shortest && WordScore(word) > WordScore(best)) best = word;
  for (size_t i = 0; i < letters.size(); ++i) {
    // A letter that occurs earlier would repeat the same branch: in ABA the second A is skipped.
    if (letters.find(letters[i]) < i) continue;
    word += letters[i];
    letters.erase(i, 1);
    Search(word, letters, shortest, best);
    // Comes before the pop, since the letter is read back from the word.
    letters.insert(i, 1, word.back());
    word.pop_back();
  }
}

bool TestPlayer::Take(char letter) { return Take(std::string(1, letter)); }

// True means that a tap was made, not that the letter reached the word.
bool TestPlayer::Take(const std::string& picture) {
  const std::vector<ShownObject> objects = InReach();
  const auto found = std::ranges::find_if(objects, [&](const ShownObject& object) {
    return object.image == picture || object.text == picture;
  });
  if (found != objects.end()) driver_.Tap(found->centre);
  return found != objects.end();
}

template <class Attempt>
bool TestPlayer::KeepTrying(Attempt attempt) {
  // Tries at once and then after each wait, 60000 / 100 = 600 times at most. Time that the
  // attempts themselves take is not counted.
  for (double waited = 0; waited < kPatienceMs; waited += kGlanceMs) {
    if (attempt()) return true;
    driver_.Wait(kGlanceMs);
  }
  return false;
}

bool TestPlayer::Spell(const std::string& letters) {
  return std::ranges::all_of(letters, [this](char letter) { return Await({letter}); });
}

bool TestPlayer::Await(const std::string& picture) {
  return KeepTrying([&] { return Take(picture); });
}

std::optional<std::string> TestPlayer::PlayWord() {
  const auto shows = [this](const char* picture) {
    return DescribeScreen(driver_.engine()).FindImage(picture) != nullptr;
  };
  // Whatever an earlier attempt left behind goes first.
  if (shows("cross.png")) {
    driver_.Tap("cross.png");
    return std::nullopt;
  }
  std::string word = FindWord();
  // Without the check for an empty word, all_of would hold for no letters and WordShown could
  // match with "". Each Take looks at the screen again, as the letters keep moving.
  if (!word.empty() && std::ranges::all_of(word, [this](char letter) { return Take(letter); }) &&
      WordShown() == word && CanTapTick(DescribeScreen(driver_.engine()))) {
    driver_.Tap("tick.png");
    // A cross that still shows means that the word was not accepted; the next call taps it.
    if (!shows("cross.png")) return word;
  }
  driver_.Wait(kGlanceMs);
  return std::nullopt;
}

// A suspended game runs no frames at all, so whoever waits for it would wait for ever.
void TestPlayer::CheckNotSuspended() const {
  if (driver_.engine().suspended()) throw std::runtime_error("the game is suspended");
}

void TestPlayer::AwaitLevel() {
  const platform::SceneManager& scenes = driver_.engine().scenes;
  // The loading screen leads to the game screen by itself, and the game screen comes in by an
  // effect. The loading screen's own alert goes with it, and holds nothing.
  const auto begun = [&] {
    CheckNotSuspended();
    // Any other scene ends the wait at once, so that the check below reports it without a minute's
    // delay.
    return scenes.current() != "loading" && !(scenes.current() == "play" && scenes.changing());
  };
  if (!KeepTrying(begun)) throw std::runtime_error("the level did not begin");
  if (scenes.current() != "play") throw std::runtime_error("no level is being played");
}

std::vector<std::string> TestPlayer::PlayLevel() {
  AwaitLevel();
  std::vector<std::string> accepted;
  while (driver_.engine().scenes.current() == "play") {
    // A held game never ends, and a player who only plays would wait for ever.
    CheckNotSuspended();
    const ScreenDump screen = DescribeScreen(driver_.engine());
    if (screen.FindImage("unpause.png") != nullptr) throw std::runtime_error("the game is paused");
    if (!screen.alerts.empty()) {
      throw std::runtime_error("the alert \"" + screen.alerts.back().title + "\" holds the game");
    }
    if (const auto word = PlayWord()) accepted.push_back(*word);
  }
  return accepted;
}

}  // namespace quillomar
