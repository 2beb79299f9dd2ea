#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/letter_code.h"
#include "drive/driver.h"

namespace quillomar {

// Plays the game screen as a person would: it sees only what the driver's dump shows, knows a
// dictionary, and acts only by taps.
class TestPlayer {
 public:
  // Learns the words of the game's current language.
  explicit TestPlayer(Driver& driver);

  // Builds and accepts the best word that the falling letters allow. If there is none, it lets a
  // moment pass. Returns the word that it accepted.
  std::optional<std::string> PlayWord();
  // Plays words until the level is over, waiting first for a level that is loading to begin.
  // Returns those accepted. Throws std::runtime_error where no level is being played, and while
  // the game is suspended or paused, or an alert holds it, as it would never end.
  std::vector<std::string> PlayLevel();

  // The best word that could be built now; empty if there is none.
  std::string FindWord(size_t shortest = 3) const;
  // Taps a falling letter, or a special object by its picture. False if none is within reach.
  bool Take(char letter);
  bool Take(const std::string& picture);
  // The same, but waiting for each for a minute of the game's time at most.
  bool Spell(const std::string& letters);
  bool Await(const std::string& picture);

  // The falling letters that a tap would take, and the word being built.
  std::string LettersInReach() const;
  std::string WordShown() const;

 private:
  // Runs frames until the level that is loading has begun.
  void AwaitLevel();
  void CheckNotSuspended() const;
  // The falling objects that are clear of the buttons and of one another.
  std::vector<ShownObject> InReach() const;
  template <class Attempt>
  bool KeepTrying(Attempt attempt);
  void Search(std::string& word, std::string& letters, size_t shortest, std::string& best) const;

  Driver& driver_;
  Language language_;
  std::vector<std::string> words_;
};

}  // namespace quillomar
