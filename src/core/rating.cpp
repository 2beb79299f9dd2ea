/*
 * Adds up words, letters, points and seconds, then turns the sums into display strings. The
 * figures stay unrounded until TwoDecimals formats them, so the rating isn't built from rounded
 * averages.
 */
#include "core/rating.h"

#include <fmt/core.h>

#include <cmath>

namespace quillomar {
namespace {

std::string TwoDecimals(double value) {
  return std::isfinite(value) ? fmt::format("{:2.2f}", value) : "0";
}

Tally TallyOf(const std::vector<std::string>& words, double points, double seconds) {
  Tally tally{.words = static_cast<double>(words.size()), .points = points, .seconds = seconds};
  // Counts bytes, which equals letters only because the letter code uses one byte a letter.
  for (const std::string& word : words) tally.letters += static_cast<double>(word.size());
  return tally;
}

}  // namespace

Tally LevelTally(const GameState& game) {
  return TallyOf(game.LevelWordsCorrect, game.levelscore, game.LastLevelTime);
}

Tally GameTally(const GameState& game) {
  return TallyOf(game.GameWordsCorrect, game.score, game.GameTime);
}

Averages AveragesOf(const Tally& tally) {
  if (tally.words <= 0) return {};
  return AveragesOf(tally, tally.words);
}

Averages AveragesOf(const Tally& tally, double words_in_time) {
  const double per_minute = tally.seconds > 0 ? words_in_time / tally.seconds * 60 : 0;
  if (tally.words <= 0) {
    // Only what divides by the words is unknown.
    return {.words_per_minute = tally.seconds > 0 ? TwoDecimals(per_minute) : "0"};
  }
  const double length = tally.letters / tally.words;
  const double score = tally.points / tally.words;
  // With 10 words, 50 letters, 200 points and 60 seconds, pace is 10, length 5 and score 20, so
  // the rating is 5 x 20 + 10, "110.00".
  return {TwoDecimals(per_minute), TwoDecimals(length), TwoDecimals(score),
          TwoDecimals(length * score + per_minute)};
}

}  // namespace quillomar
