// What a long history costs. Each figure follows its floor: the same work with little or no
// history.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <stdexcept>
#include <string>

#include "core/results_schema.h"
#include "drive/driver.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

constexpr int kShortHistory = 1000;
constexpr int kLongHistory = 100000;
constexpr int kWordsPerDay = 100;
constexpr int kWordsPerGame = 25;
constexpr int kWordsPerLevel = 5;

constexpr char kFileName[] = "QuillomarDatabase.db";

// Counts `i` through the words from the newest back, with the day, game and level of each and a
// number `w` that picks it from a vocabulary of 20,011.
std::string EachWord(int words, int words_per_day) {
  return fmt::format(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < {0}),"
      " played AS (SELECT i, date('2026-03-07', -(i / {1}) || ' days') AS day,"
      "  '' || (i / {2}) AS game, '' || (i % {2} / {3} + 1) AS level, i * 7919 % 20011 AS w"
      "  FROM n WHERE i < {0} ORDER BY i DESC) ",
      words, words_per_day, kWordsPerGame, kWordsPerLevel);
}

// A home in which that many words have been played, the last of them today in game "0".
class History {
 public:
  explicit History(int words, int words_per_day = kWordsPerDay) {
    const std::string inserts[] = {
        "INSERT INTO worddata SELECT NULL, day, '09:00:00', game, '1',"
        " substr(char(65 + w % 26, 65 + w / 26 % 26, 65 + w / 676) || 'TIONS', 1, 3 + w % 5),"
        " 3 + w % 37, level, 'English' FROM played",
        fmt::format("INSERT INTO levelresults SELECT NULL, day, '09:00:00', game, level, '5',"
                    " 50 + w % 40, '' || (9 + w % 80), 'English', '45.20' FROM played"
                    " WHERE i % {} = 0",
                    kWordsPerLevel),
        fmt::format("INSERT INTO gameresults SELECT NULL, day, '09:00:00', game, '1', '25',"
                    " w % 900, '200', 'English', printf('%.2f', w / 200.0) FROM played"
                    " WHERE i % {} = 0",
                    kWordsPerGame),
    };
    platform::Database db(home_ / "documents" / kFileName);
    bool stored = MigrateResults(db);
    for (const std::string& insert : inserts) {
      stored = stored && db.Execute(EachWord(words, words_per_day) + insert);
    }
    if (!stored) throw std::runtime_error(db.last_error());
  }

  LaunchOptions options() const {
    return *ParseLaunchOptions(Program::kDriver,
                               {"--home", home_.path(), "--date", "2026-03-07T09:35:00"});
  }
  Path database() const { return home_ / "documents" / kFileName; }

 private:
  TemporaryDirectory home_;
};

int Argument(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Coming from the main menu, so that the screen's pictures have to be loaded too.
void BuildScreen(benchmark::State& state, const char* scene) {
  const History history(Argument(state));
  Driver game(history.options());
  for ([[maybe_unused]] auto iteration : state) {
    state.PauseTiming();
    game.GoTo("mainmenu");
    game.Wait(100);
    game.application().shared().game.GameID = std::to_string(0);
    state.ResumeTiming();
    game.engine().scenes.GoTo(scene);
    game.engine().scenes.FinishChange();
  }
}

void OnBothHistories(benchmark::internal::Benchmark* run) {
  run->ArgName("words")->Arg(kShortHistory)->Arg(kLongHistory);
  run->Iterations(20)->Unit(benchmark::kMillisecond);
}

// Each within 25 ms, and the first three within twice their floor.
BENCHMARK_CAPTURE(BuildScreen, menu, "menu")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, gameover, "gameover")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, today, "statisticstoday")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, weekly, "statisticsweekly")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, alltime, "statisticsalltime")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, bestwords, "statistics")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, mostused, "statsmostused")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, bestgames, "statsbestgames")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, highestscores, "statshighestscores")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, fastestlevels, "statsfastestlevels")->Apply(OnBothHistories);
BENCHMARK_CAPTURE(BuildScreen, bestletters, "statsbestletters")->Apply(OnBothHistories);

// A frame of today's list as it scrolls, up to the finished draw list. Within twice its floor.
void ListFrame(benchmark::State& state) {
  const History history(Argument(state), /*words_per_day=*/Argument(state));
  Driver game(history.options());
  game.GoTo("statisticstoday");
  game.Wait(2000);
  for ([[maybe_unused]] auto iteration : state) {
    game.engine().RunFrame();
    benchmark::DoNotOptimize(game.engine().stage.Draw());
  }
}
BENCHMARK(ListFrame)->ArgName("rows")->Arg(20)->Arg(5000)->Iterations(2000)->Unit(
    benchmark::kMicrosecond);

// The only part of start-up that depends on the history. Within 20 ms of its floor.
void OpenResults(benchmark::State& state) {
  const History history(Argument(state));
  for ([[maybe_unused]] auto iteration : state) {
    ResultsDatabase(history.database()).SetUpResultsDatabase();
  }
}

void StartUp(benchmark::State& state) {
  const History history(Argument(state));
  for ([[maybe_unused]] auto iteration : state) const Driver game(history.options());
}

// Well within a frame.
void AddWord(benchmark::State& state) {
  const History history(Argument(state));
  ResultsDatabase db(history.database());
  db.SetUpResultsDatabase();
  int count = 0;
  for ([[maybe_unused]] auto iteration : state) {
    ++count;
    db.AddWord({}, Language::kEnglish, std::string(3, static_cast<char>('A' + count % 26)),
               count % 37, {});
  }
}

void FromNoHistory(benchmark::internal::Benchmark* run) {
  run->ArgName("words")->Arg(0)->Arg(kLongHistory)->Unit(benchmark::kMillisecond);
}

BENCHMARK(StartUp)->Apply(FromNoHistory)->Iterations(10);
BENCHMARK(OpenResults)->Apply(FromNoHistory)->Iterations(50);
BENCHMARK(AddWord)->Apply(FromNoHistory)->Iterations(1000);

}  // namespace
}  // namespace quillomar
