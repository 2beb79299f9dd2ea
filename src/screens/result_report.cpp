/*
 * Turns the state of a game into rows for the screen, an HTML mail note, the fields of a feed post
 * and the numbers for the game networks. The rows and the note rest on the same two blocks of
 * figures. ResultScene asks for these two as it is built, and at game over for the feed story too;
 * the records follow later, from a copy of the game.
 */
#include "screens/result_report.h"

#include <fmt/core.h>

#include <array>

#include "core/helpers.h"
#include "core/phrases.h"
#include "core/rating.h"

namespace quillomar {
namespace {

// The figures of the level or of the game, and what they are called.
struct Block {
  Tally tally;
  const char* mail_prefix;
  Phrase time_label;
  Phrase points_label;
  Phrase words_label;

  // Cuts off a part of a second, so 75.9 becomes 75, whereas points and words are rounded: 12.6
  // becomes "13".
  int64_t seconds() const { return static_cast<int64_t>(tally.seconds); }
  std::string points() const { return fmt::format("{:.0f}", tally.points); }
  std::string words() const { return fmt::format("{:.0f}", tally.words); }
};

// The level comes first and the game second: ResultColumns takes the two apart by position.
std::array<Block, 2> BlocksOf(const GameState& game) {
  using enum Phrase;
  return {{{LevelTally(game), "LEVEL", kLevelTime, kLevelPoints, kLevelWords},
           {GameTally(game), "TOTAL", kTotalTime, kTotalPoints, kTotalWords}}};
}

// These labels exist in English only, so the short blocks of the other languages go without the
// rows.
std::array<std::pair<const char*, std::string>, 4> AverageRows(const Tally& tally) {
  const Averages averages = AveragesOf(tally);
  return {{{"PER MIN", averages.words_per_minute},
           {"AVG LENGTH", averages.length},
           {"AVG SCORE", averages.score},
           {"QUILLOMAR", averages.rating}}};
}

void AddEnglishBlock(Columns& columns, const Block& block) {
  columns.AddRow(Say(block.time_label, Language::kEnglish), MinutesAndSeconds(block.seconds()));
  columns.AddRow(Say(block.points_label, Language::kEnglish), block.points());
  columns.AddRow(Say(block.words_label, Language::kEnglish), block.words());
  for (const auto& [label, value] : AverageRows(block.tally)) columns.AddRow(label, value);
}

// The Spanish labels of points and words are long, so they run on in a second, indented line.
void AddCountRow(Columns& columns, Language language, Phrase phrase, const std::string& count) {
  const std::string label = Say(phrase, language);
  if (language != Language::kSpanish) return columns.AddRow(label, count);
  // The label splits at its first blank, which a Spanish label must have here, since substr throws
  // if find returns npos. "A B C" gives "A" with the count, then "B C" after two blanks, one added
  // and one its own.
  const size_t blank = label.find(' ');
  columns.AddRow(label.substr(0, blank), count);
  columns.AddRow(" " + label.substr(blank));
}

void AddShortBlock(Columns& columns, Language language, const Block& block) {
  AddCountRow(columns, language, block.points_label, block.points());
  AddCountRow(columns, language, block.words_label, block.words());
  columns.AddRow(Say(block.time_label, language), MinutesAndSeconds(block.seconds()));
}

// The best word has a row to itself, and the others go in twos.
void AddWords(Columns& columns, Language language, const std::vector<WordEntry>& words) {
  // Without words not even the heading is added, and words[0] below is sure to exist.
  if (words.empty()) return;
  columns.AddRow(Say(Phrase::kBest, language) + "  " + words[0].word,
                 std::to_string(words[0].number));
  columns.AddRow();
  const auto text = [&](size_t i) {
    return i < words.size() ? fmt::format("{} {}", words[i].word, words[i].number) : "";
  };
  // Pairs start after the best word, and text gives "" past the end: four words make a row of 1
  // and 2, then one of 3 and an empty half.
  for (size_t i = 1; i < words.size(); i += 2) columns.AddRow(text(i), text(i + 1));
}

}  // namespace

Columns ResultColumns(const GameState& game, Language language, const std::vector<WordEntry>& words,
                      bool with_level_row) {
  Columns columns;
  if (with_level_row) {
    columns.AddRow(Say(Phrase::kLevel, language), std::to_string(game.level));
    columns.AddRow();
  }
  const auto add_block = [&](const Block& block) {
    if (language == Language::kEnglish) return AddEnglishBlock(columns, block);
    AddShortBlock(columns, language, block);
  };
  const auto [level, total] = BlocksOf(game);
  add_block(level);
  // A Spanish block already takes five rows, against three in the other short blocks.
  if (language != Language::kSpanish) columns.AddRow();
  add_block(total);
  columns.AddRow();
  AddWords(columns, language, words);
  return columns;
}

std::string ResultMailNote(const GameState& game, Language language,
                           const std::vector<WordEntry>& words) {
  std::string note = fmt::format("LEVEL {}<br>", game.level);
  for (const Block& block : BlocksOf(game)) {
    note += fmt::format("{0} TIME {1}<br>{0} POINTS {2}<br>{0} WORDS {3}<br>", block.mail_prefix,
                        Sec2Min(block.seconds()), block.points(), block.words());
    for (const auto& [label, value] : AverageRows(block.tally)) {
      note += fmt::format("{} {} {}<br>", block.mail_prefix, label, value);
    }
    note += "<br>";
  }
  for (const auto& [word, score] : words) {
    note += fmt::format("{} {}<br>", ToCapitals(language, word), score);
  }
  return note;
}

platform::FormFields FeedStory(const GameState& game, const ServiceSettings& services) {
  // The averages span the whole game, not its last level.
  const Averages averages = AveragesOf(GameTally(game));
  return {
      {"name", "Quillomar"},
      {"link", services.feed_link_address},
      {"caption", fmt::format("{} Points - {} Words  - Quillomar: {}", game.score,
                              game.GameWordsCorrect.size(), averages.rating)},
      {"description", fmt::format("Level: {} - - Time: {}s - - {} Words Per Min - - "
                                  "Average Word Length: {} - - Average Word Score: {}",
                                  game.level, Sec2Min(game.GameTime), averages.words_per_minute,
                                  averages.length, averages.score)},
      {"picture", services.feed_picture_address},
  };
}

GameRecords RecordsOf(const GameState& game, const std::optional<LevelEntry>& fastest_ever) {
  // An empty fastest_ever counts as no record. With a best of 41 seconds and a last level of 58,
  // the game that holds the record reports 41 and another 58. The ids match only if GameID is the
  // key that the results are stored under, which ResultScene sees to first.
  const bool holds_record = fastest_ever && fastest_ever->gameid == game.GameID;
  return {
      .fastest_level = holds_record ? static_cast<int>(fastest_ever->seconds) : game.LastLevelTime,
      .highest_level = game.level,
      .longest_game = game.GameTime,
      .best_game = game.score,
  };
}

}  // namespace quillomar
