#include "core/results_reader.h"

#include <fmt/core.h>

namespace quillomar {
namespace {

using platform::Database;
using platform::Row;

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

}  // namespace

template <class Entry>
std::vector<Entry> ResultsReader::Read(Entry (*convert)(const Row&), const std::string& sql,
                                       const Values& values) const {
  std::vector<Entry> entries;
  results_.Use([&](Database& db) {
    entries.clear();
    return db.Query(sql, values, [&](const Row& row) { entries.push_back(convert(row)); });
  });
  return entries;
}

std::vector<WordEntry> ResultsReader::WordsOfGame(const std::string& gameid) const {
  return Read(ToWord, "SELECT word, score FROM worddata WHERE gameid = ? ORDER BY score DESC, id",
              {gameid});
}

std::vector<WordEntry> ResultsReader::WordsOfLevel(const std::string& gameid, int level) const {
  return Read(ToWord,
              "SELECT word, score FROM worddata WHERE gameid = ? AND level = ?"
              " ORDER BY score DESC, id",
              {gameid, std::to_string(level)});
}

PeriodSums ResultsReader::Sums(Language language, const std::optional<Period>& period) const {
  const Filter filter = FilterFor(language, period);
  // Unlike sum(), total() cannot overflow.
  const std::string sql = fmt::format(
      "SELECT w.words, letters, points,"
      " (SELECT strftime('%s', date) FROM worddata WHERE id = first_id),"
      " (SELECT strftime('%s', date) FROM worddata WHERE id = last_id), seconds, g.words FROM"
      " (SELECT count(*) AS words, total(length(word)) AS letters, total(score) AS points,"
      "  min(id) AS first_id, max(id) AS last_id FROM worddata WHERE {0}) AS w,"
      " (SELECT total(gametime) AS seconds, total(words) AS words FROM gameresults WHERE {0}) AS g",
      filter.where);
  const auto to_sums = [](const Row& row) {
    return PeriodSums{row.Integer(0), row.Integer(1), row.Integer(2), DateAt(row, 3),
                      DateAt(row, 4), row.Integer(5), row.Integer(6)};
  };
  const auto sums = Read<PeriodSums>(to_sums, sql, filter.values);
  return sums.empty() ? PeriodSums() : sums.front();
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
  return Read(ToWord,
              "SELECT word, count(*) AS cnt FROM worddata WHERE language = ?"
              " GROUP BY word ORDER BY cnt DESC LIMIT 100",
              {LanguageKey(language)});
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
