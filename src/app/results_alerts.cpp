#include "app/results_alerts.h"

#include <fmt/core.h>

#include <optional>

namespace quillomar {
namespace {

// How often results that another program keeps from the file are tried again.
constexpr double kRetryMs = 1000;
// How long they may wait for it before the player hears that they are not saved yet.
constexpr double kPatienceMs = 30000;

// The folder on a line of its own, as a path is broken only where it reaches the edge.
platform::Alert AlertOf(const ResultsTrouble& trouble) {
  const std::string name = trouble.file.filename().string();
  const std::string folder = trouble.file.parent_path().string();
  switch (trouble.kind) {
    case ResultsTrouble::Kind::kDamaged:
      return {.title = "Results file damaged",
              .message = fmt::format("Your results could not be read, so they start again in a "
                                     "new file. The old one is kept as {} in\n{}",
                                     name, folder)};
    case ResultsTrouble::Kind::kHeld:
      return {.title = "Results not saved yet",
              .message = fmt::format("Another program is using your results file, so your latest "
                                     "results wait. They are saved once it lets go, while the "
                                     "game runs. The file is {} in\n{}",
                                     name, folder)};
    case ResultsTrouble::Kind::kUnwritable:
      break;
  }
  return {.title = "Results not saved",
          .message = fmt::format("Your results cannot be written, perhaps because the disk is full "
                                 "or read-only, or the file cannot be opened. You can play on, but "
                                 "new games will not show in "
                                 "the statistics. The file is {} in\n{}",
                                 name, folder)};
}

void KeepWritingHeldResults(platform::Engine& engine, ResultsDatabase& db) {
  const platform::Loop& loop = engine.loop;
  std::optional<double> held_since;
  const auto retry = [&db, &loop, held_since]() mutable {
    if (db.WritePending()) {
      held_since.reset();
    } else if (!held_since) {
      held_since = loop.now();
    } else if (platform::HasPassed(kPatienceMs, *held_since, loop.now())) {
      db.ReportHeld();
    }
  };
  engine.scope.Every(kRetryMs, retry);
}

}  // namespace

void TellOfResultsTrouble(platform::Engine& engine, ResultsDatabase& db) {
  KeepWritingHeldResults(engine, db);
  const auto tell = [&engine, &db] {
    for (const ResultsTrouble& trouble : db.TakeTroubles()) {
      engine.alerts.Show(engine.scope, AlertOf(trouble));
    }
  };
  tell();
  // At the end of the frame in which a screen opens, so that the alert is up before a touch can
  // reach the screen.
  engine.scope.EachFrame(
      [&engine, tell, opened = engine.scenes.current()]() mutable {
        const std::string& scene = engine.scenes.current();
        if (engine.scenes.changing() || scene == opened) return;
        opened = scene;
        if (scene != "loading" && scene != "play") tell();
      },
      platform::Phase::kEnd);
}

}  // namespace quillomar
