#include "records/leaderboard.h"

#include <fmt/core.h>

#include <string_view>

#include "platform/log.h"

namespace quillomar {
namespace {

constexpr size_t kLongestName = 15;
// Far more than any score, and few enough to draw.
constexpr size_t kLongestScore = 32;
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
// A cache holds at most 99 rows of a rank and a name, or of a score: under 4 KB. A larger one is
// not the game's, and is not read: it could take seconds to draw.
constexpr size_t kLargestCache = 8 << 10;

// What would begin a new row, on the screen or in the cache, is dropped.
std::string OneRow(std::string text, size_t longest) {
  std::erase_if(text, [](char c) { return c == '|' || c == '\n' || c == '\r'; });
  return text.substr(0, longest);
}

// In plain capitals, and without any punctuation that a blank follows.
std::string CleanName(const std::string& name) {
  const std::string plain = ToLetterCode(Language::kEnglish, name);
  std::string cleaned;
  for (size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    const bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit && kWhiteSpace.find(plain[i + 1]) != std::string_view::npos) {
      ++i;
    } else {
      cleaned += c;
    }
  }
  return OneRow(cleaned, kLongestName);
}

Columns Ranking(const std::vector<BestScore>& scores) {
  Columns columns;
  int rank = 0;
  for (const auto& [name, score] : scores) {
    columns.left += fmt::format("|{:02} {}", ++rank, CleanName(name));
    columns.right += "|" + OneRow(score, kLongestScore);
  }
  columns.left.erase(columns.left.find_last_not_of(kWhiteSpace) + 1);
  return columns;
}

// Every answer saves the cache again, so a cache that has to be left alone is told of only once.
bool SaveCache(const Path& file, const std::string& text, std::set<Path>& left_alone) {
  if (const auto reason = platform::WhyLeftAlone(file)) {
    if (left_alone.insert(file).second) {
      platform::Warn("{} {}, so it is left as it is", file.string(), *reason);
    }
    return false;
  }
  return platform::WriteFile(file, text);
}

std::string ReadCache(const Path& file) {
  std::string text = platform::ReadFile(file, kLargestCache).value_or("");
  std::erase(text, '\n');
  return text;
}

}  // namespace

ListRows WaitingRows(const ListSource& source) {
  return {.columns = {.left = ToLetterCode(source.language,
                                           " |PLEASE||WAIT||WHILE||DOWNLOADING||LEADERBOARD")}};
}

Columns BoardColumns(const Leaderboard& board, const BestScores& answer,
                     const Path& cache_directory, Language language, std::set<Path>& left_alone) {
  const Path names = cache_directory / fmt::format("LastLeadboardBest{}Left.txt", board.cache);
  const Path scores = cache_directory / fmt::format("LastLeadboardBest{}Right.txt", board.cache);
  Columns columns;
  if (answer && !answer->empty()) {
    columns = Ranking(*answer);
    if (SaveCache(names, columns.left, left_alone)) {
      SaveCache(scores, columns.right, left_alone);
    }
  } else {
    columns = {fmt::format("{}||SHOWING PREVIOUS DATA||{}",
                           answer ? board.empty_notice : "NETWORK ERROR", ReadCache(names)),
               " ||||" + ReadCache(scores)};
  }
  // Only now, so that the cache reads the same in every language.
  return {ToLetterCode(language, columns.left), ToLetterCode(language, columns.right)};
}

}  // namespace quillomar
