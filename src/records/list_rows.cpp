/*
 * Turns stored results into the rows of the statistics screens, building the on-screen columns and
 * the e-mail's HTML side by side. The three period lists start from Summary, which writes the
 * dates, totals and averages, and WithWords then appends the best words to that same object. The
 * plain word lists hand WithWords an empty object instead, and the two lists of games share
 * GameRows. The count rises with listed entries alone, so a summary without words still has a
 * count of zero.
 */
#include "records/list_rows.h"

#include <fmt/core.h>

#include "core/helpers.h"
#include "core/rating.h"

namespace quillomar {
namespace {

using std::chrono::days;

// Taken from the present moment, so the period starts and ends on the same weekday: SAT 28 FEB to
// SAT 7 MAR.
constexpr days kWeek{7};

// Formats in English whatever the game's language. AddTextRow converts the result again for the
// columns, while the e-mail takes it as it stands.
std::string DateText(const StoredDate& date, const std::string& format) {
  return date ? ToLetterCode(Language::kEnglish, FormatTime(*date, format.c_str())) : "NO DATE";
}

// "SAT 07 MAR 2026".
std::string LongDate(const StoredDate& date) { return DateText(date, "%a %d %b %Y"); }

// "SAT 7 MAR  2026".
std::string TodaysDate(LocalTime now) {
  const std::chrono::year_month_day date(floor<days>(now));
  // The day goes into the format string before the time is formatted, because %d would pad it: on
  // 7 March the format becomes "%a 7 %b  %Y".
  return DateText(now, fmt::format("%a {} %b  %Y", static_cast<unsigned>(date.day())));
}

// Takes English text, and adds it to the columns for the language's charset.
void AddTextRow(ListRows& rows, Language language, const std::string& label,
                const std::string& value) {
  rows.columns.AddRow(ToLetterCode(language, label), ToLetterCode(language, value));
}

// `mail_gap` parts a word from its number in the e-mail.
ListRows WithWords(ListRows rows, Language language, const std::vector<WordEntry>& words,
                   std::string_view mail_gap = " ") {
  for (const auto& [word, number] : words) {
    // Words bypass AddTextRow: the column gets the stored form unconverted, and the e-mail gets it
    // through ToCapitals.
    rows.columns.AddRow(word, std::to_string(number));
    rows.mail += fmt::format("{}{}{}<br>", ToCapitals(language, word), mail_gap, number);
    ++rows.count;
  }
  return rows;
}

// How a summary names its period, on two lines of the screen and on one of the e-mail.
struct DateLines {
  std::string first;
  std::string second;
  std::string mail;
};

// Leaves the count at zero; WithWords raises it for the words that follow.
ListRows Summary(Language language, const DateLines& dates, const PeriodSums& sums,
                 std::string_view mail_gap) {
  ListRows rows{.mail = dates.mail + "<br>"};
  AddTextRow(rows, language, dates.first, " ");
  // Added even when empty, as it is for today, so that the figures start at the same row in all
  // three summaries.
  AddTextRow(rows, language, dates.second, "");
  rows.columns.AddRow();

  // Filled by position, so the order of words, letters, points and seconds has to match Tally.
  const Tally tally{static_cast<double>(sums.words), static_cast<double>(sums.letters),
                    static_cast<double>(sums.points), static_cast<double>(sums.game_seconds)};
  const Averages averages = AveragesOf(tally, static_cast<double>(sums.game_words));
  const std::pair<const char*, std::string> figures[] = {
      {"TOTAL TIME", Sec2Min(sums.game_seconds)},
      {"TOTAL WORDS", std::to_string(sums.words)},
      {"WORD SCORE", std::to_string(sums.points)},
      {"AVG LENGTH", averages.length},
      {"AVG SCORE", averages.score},
      {"WORDS PER MIN", averages.words_per_minute},
  };
  for (const auto& [label, value] : figures) {
    AddTextRow(rows, language, label, value);
    rows.mail += fmt::format("{}{}{}<br>", label, mail_gap, value);
  }
  // Kept out of the table above because its label carries its own trailing space in the column,
  // and its line in the e-mail ends with an extra break before the words.
  AddTextRow(rows, language, "QUILLOMAR ", averages.rating);
  rows.mail += fmt::format("QUILLOMAR{}{}<br><br>", mail_gap, averages.rating);
  rows.columns.AddRow();
  rows.columns.AddRow();
  return rows;
}

// A game without a date is listed and counted like the others, under "NO DATE".
ListRows GameRows(Language language, const std::vector<GameEntry>& games) {
  ListRows rows;
  for (const GameEntry& game : games) {
    const std::string date = DateText(game.date, "%d %b %Y");
    AddTextRow(rows, language, date, game.value);
    rows.mail += fmt::format("{} {}<br>", date, game.value);
    ++rows.count;
  }
  return rows;
}

}  // namespace

ListRows TodayRows(const ListSource& source) {
  const Period today{source.now, source.now};
  const PeriodSums sums = source.results.Sums(source.language, today);
  // Stricter than the week and all-time lists: a day with 90 seconds of play but no points gives
  // an empty result, with neither summary nor words.
  if (sums.game_seconds <= 0 || sums.points <= 0) return {};
  const std::string date = TodaysDate(source.now);
  return WithWords(Summary(source.language, {date, "", date}, sums, "  "), source.language,
                   source.results.BestWords(source.language, today));
}

ListRows WeekRows(const ListSource& source) {
  const Period week{source.now - kWeek, source.now};
  const PeriodSums sums = source.results.Sums(source.language, week);
  // Play time alone decides here, so a week of play without a word still gets its summary.
  if (sums.game_seconds <= 0) return {};
  const std::string start = LongDate(week.first);
  const std::string end = TodaysDate(week.last);
  // The screen splits the period after the dash, while the e-mail has both dates on one line.
  return WithWords(Summary(source.language, {start + " -", end, start + " - " + end}, sums, "  "),
                   source.language, source.results.BestWords(source.language, week));
}

ListRows AllTimeRows(const ListSource& source) {
  const PeriodSums sums = source.results.Sums(source.language, std::nullopt);
  if (sums.game_seconds <= 0) return {};
  // With no word to take the dates from, the last week stands in.
  const std::string start = LongDate(sums.words > 0 ? sums.first_word : source.now - kWeek) + " - ";
  // The start already ends in " - ", so joining the two strings gives the e-mail's line.
  const std::string end = LongDate(sums.words > 0 ? sums.last_word : source.now);
  return WithWords(Summary(source.language, {start, end, start + end}, sums, " "), source.language,
                   source.results.BestWords(source.language));
}

ListRows BestWordRows(const ListSource& source) {
  return WithWords({}, source.language, source.results.BestWords(source.language));
}

ListRows MostUsedRows(const ListSource& source) {
  return WithWords({}, source.language, source.results.MostUsedWords(source.language), "  ");
}

// A length without words gives a count of zero, which is how ListScene learns that it cannot step
// there.
ListRows WordLengthRows(const ListSource& source) {
  return WithWords({}, source.language,
                   source.results.BestWordsOfLength(source.language, source.word_length));
}

// The query takes no language; the language here only sets the charset of the rows.
ListRows BestGameRows(const ListSource& source) {
  return GameRows(source.language, source.results.BestRatedGames());
}

ListRows HighestScoreRows(const ListSource& source) {
  return GameRows(source.language, source.results.HighestScoringGames());
}

ListRows FastestLevelRows(const ListSource& source) {
  ListRows rows;
  for (const LevelEntry& level : source.results.FastestLevels()) {
    // A level without a time is left out of the columns, the e-mail and the count alike.
    if (level.seconds <= 0) continue;
    // The two trailing spaces part the name from the time in both outputs, since the time is
    // appended directly.
    const std::string name = fmt::format("LEVEL {}  ", level.level);
    AddTextRow(rows, source.language, name + MinutesAndSeconds(level.seconds),
               std::to_string(level.score));
    // The e-mail gives the time alone; the score appears just in the columns.
    rows.mail += name + Sec2Min(level.seconds) + "<br>";
    ++rows.count;
  }
  return rows;
}

}  // namespace quillomar
