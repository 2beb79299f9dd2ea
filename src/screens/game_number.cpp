/*
 * Makes game numbers from the clock, from typed text or at random. Typed text that reads as a
 * decimal is brought into range, and other text is turned into a number by adding up its bytes, so
 * the same text gives the same game.
 */
#include "screens/game_number.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <string>

namespace quillomar {
namespace {

// Ten of these fill an hour, which keeps the last part of a proposal to one digit.
constexpr std::chrono::minutes kProposalLasts{6};

bool AllDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<GameNumber> ReadDecimal(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  const std::string_view whole = text.substr(0, text.find('.'));
  // Without a point, the start would lie past the end and substr would throw, hence the limit.
  const std::string_view fraction = text.substr(std::min(whole.size() + 1, text.size()));
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (negative) return GameNumber::Of(1);

  int value = 0;
  for (const char digit : whole) {
    value = value * 10 + (digit - '0');
    // Leaving inside the loop keeps a long row of digits from overflowing the int.
    if (value > kLastGameNumber) return GameNumber::Of(kLastGameNumber);
  }
  // The fraction is dropped, so "12.9" gives 12 and ".5" gives 1. Leading zeros stay in the text:
  // "007" has the value 7.
  return value < 1 ? GameNumber::Of(1) : GameNumber{std::string(whole), value};
}

}  // namespace

// On the 7th at 14:27 the text is "07144" and the value 7144. The month plays no part.
GameNumber ProposedGameNumber(LocalTime now) {
  const auto tenth = (now - std::chrono::floor<std::chrono::hours>(now)) / kProposalLasts;
  const std::string text = FormatTime(now, "%d%H") + std::to_string(tenth);
  return {text, std::stoi(text)};
}

GameNumber TypedGameNumber(std::string_view text) {
  if (const std::optional<GameNumber> number = ReadDecimal(text)) return *number;
  // "AB" gives 1 + 65 + 66 = 132, and an empty text gives 1. Bytes are taken as unsigned so that
  // accented letters cannot lower the sum.
  return GameNumber::Of(std::accumulate(text.begin(), text.end(), 1,
                                        [](int sum, unsigned char byte) { return sum + byte; }));
}

GameNumber ShuffledGameNumber(platform::Random& random) {
  return GameNumber::Of(random.Between(1, kLastGameNumber));
}

}  // namespace quillomar
