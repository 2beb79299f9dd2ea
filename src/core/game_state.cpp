/*
 * Sets a game to its starting values and makes the keys that name games in time order.
 * SetUpNewGame writes the key and the first level's values but leaves the game number alone;
 * BeginGame then records that number, so it must run once GameSeed is chosen and before it steps
 * on.
 */
#include "core/game_state.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace quillomar {
namespace {

constexpr const char* kGameKeyForm = "%Y%m%d%H%M%S";

// The moment of a key in the form of kGameKeyForm.
std::optional<LocalTime> MomentOf(const std::string& key) {
  // Checked first, as std::stoi would throw on text without digits and would accept a sign or a
  // space.
  if (key.size() != 14 || !std::ranges::all_of(key, [](char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  const auto part = [&key](size_t from, size_t length) {
    return std::stoi(key.substr(from, length));
  };
  const std::chrono::year_month_day day{
      std::chrono::year(part(0, 4)), std::chrono::month(part(4, 2)), std::chrono::day(part(6, 2))};
  // Rejects digits that form no real moment, such as 30 February or hour 24, which then count on
  // as a number.
  if (!day.ok() || part(8, 2) > 23 || part(10, 2) > 59 || part(12, 2) > 59) return std::nullopt;
  return std::chrono::local_days(day) + std::chrono::hours(part(8, 2)) +
         std::chrono::minutes(part(10, 2)) + std::chrono::seconds(part(12, 2));
}

}  // namespace

void GameState::SetUpNewGame(LocalTime moment) {
  GameID = FormatTime(moment, kGameKeyForm);
  level = 1;
  score = 0;
  levelscore = 0;
  GameTime = 0;
  LevelTime = 30;
  QualifyPoints = 40;
  ObjectsPerSecond = 3;
  GameSpeed = 2;
  GameWordsCorrect.clear();
  LevelWordsCorrect.clear();
  language_to_choose = false;
}

void GameState::BeginGame() {
  TempLetterAchievments = {};
  TempScoreAchievments = {};
  OriginalSeed = GameSeed;
}

std::string NextGameKey(const std::string& key) {
  if (const auto moment = MomentOf(key)) {
    return FormatTime(*moment + std::chrono::seconds(1), kGameKeyForm);
  }
  // Adds one to the digits at the end, as by hand.
  std::string next = key;
  // Carries from the right: "199" becomes "200". When the carry runs off the front, as with "99",
  // the zeros get a "1" before them; an empty key becomes "1".
  for (auto digit = next.rbegin(); digit != next.rend(); ++digit) {
    if (std::isdigit(static_cast<unsigned char>(*digit)) == 0) break;
    if (*digit != '9') {
      ++*digit;
      return next;
    }
    *digit = '0';
  }
  return "1" + next;
}

}  // namespace quillomar
