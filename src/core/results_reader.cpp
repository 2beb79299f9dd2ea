#include "core/results_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace quillomar {
namespace {

using platform::Arguments;
using platform::Database;
using platform::Row;

// The lists that cover all time.
constexpr size_t kListed = 100;

// The column holds strftime('%s', date).
StoredDate DateAt(const Row& row, int column) {
  if (row.IsNull(column)) return std::nullopt;
  return LocalTime(std::chrono::seconds(row.Integer(column)));
}

WordEntry ToWord(const Row& row) { return {row.Text(0), row.Integer(1)}; }

GameEntry ToGame(const Row& row) { return {DateAt(row, 0), row.Text(1)}; }

LevelEntry ToLevel(const Row& row) {
  return {row.Text(0), row.Integer(1), row.Integer(2), row.Integer(3)};
}

// The sum, or the nearest that an int64_t holds.
int64_t AddWithinRange(int64_t sum, int64_t more) {
  int64_t result = 0;
  if (!__builtin_add_overflow(sum, more, &result)) return result;
  return more > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Picks the words or games of a language and period.
struct Filter {
  std::string where;
  Database::Values values;
};

Filter FilterFor(Language language, const std::optional<Period>& period) {
  if (!period) return {"language = ?1", {LanguageKey(language)}};
  return {"language = ?1 AND date BETWEEN ?2 AND ?3",
          {LanguageKey(language), DateKey(period->first), DateKey(period->last)}};
}

// Picks words as FilterFor does. Over all time in the language of every word, as most histories
// are, it takes them all: comparing each word's language is a third of the cost of a long history.
Filter WordFilterFor(Database& db, Language language, const std::optional<Period>& period) {
  Filter filter = FilterFor(language, period);
  if (period) return filter;
  bool only_language = false;
  db.Query(
      "SELECT (SELECT min(language) FROM worddata) = ?1"
      " AND (SELECT max(language) FROM worddata) = ?1"
      " AND NOT EXISTS (SELECT 1 FROM worddata WHERE language IS NULL)",
      filter.values, [&only_language](const Row& row) { only_language = row.Integer(0) != 0; });
  if (only_language) filter = {"1", {}};
  return filter;
}

// The index of words brings each word's rows together, and so its counts. Rows read in any other
// order leave several counts of a word.
void AddUpCountsOfSameWord(std::vector<WordEntry>& words) {
  if (std::ranges::adjacent_find(words, std::ranges::greater_equal(), &WordEntry::word) ==
      words.end()) {
    return;
  }
  // Rows of one word are added up, so the order among them does not matter.
  std::ranges::sort(words, {}, &WordEntry::word);
  std::vector<WordEntry> added_up;
  for (WordEntry& entry : words) {
    if (added_up.empty() || added_up.back().word != entry.word) {
      added_up.push_back(std::move(entry));
    } else {
      added_up.back().number += entry.number;
    }
  }
  words = std::move(added_up);
}

}  // namespace

template <class Entry>
std::vector<Entry> ResultsReader::Read(Entry (*convert)(const Row&), const std::string& sql,
                                       const Values& values) const {
  std::vector<Entry> entries;
  results_.Read([&](Database& db) {
    entries.clear();
    return db.Query(sql, values, [&](const Row& row) { entries.push_back(convert(row)); });
  });
  return entries;
}

std::vector<WordEntry> ResultsReader::WordsOfGame(const std::string& gameid) const {
  return WordsPlayed(gameid, std::nullopt);
}

std::vector<WordEntry> ResultsReader::WordsOfLevel(const std::string& gameid, int level) const {
  return WordsPlayed(gameid, level);
}

std::vector<WordEntry> ResultsReader::WordsPlayed(const std::string& gameid,
                                                  std::optional<int> level) const {
  // Under the key that the game has in the file, which its row may only now be given. While the
  // row is held back, all of the game's words are too.
  results_.WritePending();
  const std::optional<std::string> key = results_.GameKey(gameid);
  std::vector<WordEntry> words;
  if (key) {
    words =
        Read(ToWord,
             level ? "SELECT word, score FROM worddata WHERE gameid = ?1 AND level = ?2"
                     " ORDER BY score DESC, id"
                   : "SELECT word, score FROM worddata WHERE gameid = ?1 ORDER BY score DESC, id",
             level ? Values{*key, std::to_string(*level)} : Values{*key});
  }
  // Those still held back were played after every word in the file, so each goes after all the
  // words of its score.
  for (StoredWord& held : results_.HeldWords(gameid, level)) {
    const auto place =
        std::ranges::upper_bound(words, held.score, std::ranges::greater(), &WordEntry::number);
    words.insert(place, {std::move(held.word), held.score});
  }
  return words;
}

PeriodSums ResultsReader::Sums(Language language, const std::optional<Period>& period) const {
  const Filter filter = FilterFor(language, period);
  // Unlike sum(), total() cannot overflow.
  const std::string games =
      fmt::format("SELECT total(gametime), total(words) FROM gameresults WHERE {}", filter.where);
  // The plus keeps the indexes out, so that the rows are read in their order from either end and
  // the search stops at the language's first word.
  const char* const first_and_last =
      "SELECT (SELECT strftime('%s', date) FROM worddata WHERE +language = ?1 ORDER BY id LIMIT 1),"
      " (SELECT strftime('%s', date) FROM worddata WHERE +language = ?1 ORDER BY id DESC LIMIT 1)";
  PeriodSums sums;
  const auto add_word = [&sums](const Arguments& word) {
    ++sums.words;
    // In the letter code, a word's length in bytes is its number of letters.
    sums.letters += static_cast<int64_t>(word.Text(0).size());
    // A file edited by hand may hold any score at all.
    sums.points = AddWithinRange(sums.points, word.Integer(1));
  };
  results_.Read([&](Database& db) {
    sums = {};
    const Filter words = WordFilterFor(db, language, period);
    return db.Feed(fmt::format("SELECT feed(word, score) FROM worddata WHERE {}", words.where),
                   words.values, add_word) &&
           db.Query(games, filter.values,
                    [&sums](const Row& row) {
                      sums.game_seconds = row.Integer(0);
                      sums.game_words = row.Integer(1);
                    }) &&
           (period || sums.words == 0 ||
            db.Query(first_and_last, filter.values, [&sums](const Row& row) {
              sums.first_word = DateAt(row, 0);
              sums.last_word = DateAt(row, 1);
            }));
  });
  return sums;
}

std::vector<WordEntry> ResultsReader::BestWords(Language language,
                                                const std::optional<Period>& period) const {
  const Filter filter = FilterFor(language, period);
  // The plus keeps a short period from being looked for in the index of all words by score.
  return Read(ToWord,
              fmt::format("SELECT DISTINCT word, {} FROM worddata WHERE {} ORDER BY 2 DESC, 1 {}",
                          period ? "+score" : "score", filter.where, period ? "" : "LIMIT 100"),
              filter.values);
}

std::vector<WordEntry> ResultsReader::BestWordsOfLength(Language language, int length) const {
  return Read(ToWord,
              "SELECT DISTINCT word, score FROM worddata"
              " WHERE language = ? AND length(word) = CAST(? AS INTEGER)"
              " ORDER BY score DESC, word LIMIT 100",
              {LanguageKey(language), std::to_string(length)});
}

std::vector<WordEntry> ResultsReader::MostUsedWords(Language language) const {
  // How often each word was accepted, counted run by run of its rows.
  std::vector<WordEntry> words;
  const auto count = [&words](const Arguments& row) {
    const std::string_view word = row.Text(0);
    if (words.empty() || words.back().word != word) words.push_back({std::string(word), 0});
    ++words.back().number;
  };
  results_.Read([&](Database& db) {
    words.clear();
    const Filter filter = WordFilterFor(db, language, std::nullopt);
    return db.Feed("SELECT feed(word) FROM worddata WHERE " + filter.where, filter.values, count);
  });
  AddUpCountsOfSameWord(words);
  // The most used first, and those used as often in the order of their letters.
  const auto more_used = [](const WordEntry& one, const WordEntry& other) {
    return one.number != other.number ? one.number > other.number : one.word < other.word;
  };
  const auto listed = words.begin() + static_cast<std::ptrdiff_t>(std::min(words.size(), kListed));
  std::partial_sort(words.begin(), listed, words.end(), more_used);
  words.erase(listed, words.end());
  return words;
}

std::vector<GameEntry> ResultsReader::BestRatedGames() const {
  return Read(ToGame,
              "SELECT strftime('%s', date), quillomar FROM gameresults WHERE quillomar > '0'"
              " ORDER BY CAST(quillomar AS REAL) DESC LIMIT 100");
}

std::vector<GameEntry> ResultsReader::HighestScoringGames() const {
  return Read(ToGame,
              "SELECT strftime('%s', date), CAST(score AS INTEGER) AS points FROM gameresults"
              " WHERE points > 0 ORDER BY points DESC LIMIT 100");
}

std::vector<LevelEntry> ResultsReader::FastestLevels() const {
  return Read(ToLevel,
              "SELECT gameid, levelid, score, leveltime FROM levelresults WHERE score > 0"
              " ORDER BY abs(CAST(leveltime AS REAL)) LIMIT 100");
}

std::optional<LevelEntry> ResultsReader::FastestLevelEver() const {
  const auto levels = Read(
      ToLevel,
      "SELECT gameid, levelid, score, leveltime FROM levelresults"
      " WHERE leveltime > '0' AND CAST(leveltime AS INTEGER) = (SELECT CAST(leveltime AS INTEGER)"
      "  FROM levelresults WHERE leveltime > '0' ORDER BY 1 LIMIT 1)"
      " ORDER BY id DESC LIMIT 1");
  return levels.empty() ? std::nullopt : std::optional(levels.front());
}

}  // namespace quillomar
