#include "app/results_alerts.h"

#include <fmt/core.h>

namespace quillomar {
namespace {

// The folder on a line of its own, as a path is broken only where it reaches the edge.
platform::Alert AlertOf(const ResultsTrouble& trouble) {
  const std::string name = trouble.file.filename().string();
  const std::string folder = trouble.file.parent_path().string();
  if (trouble.kind == ResultsTrouble::Kind::kDamaged) {
    return {.title = "Results file damaged",
            .message = fmt::format("Your results could not be read, so they start again in a new "
                                   "file. The old one is kept as {} in\n{}",
                                   name, folder)};
  }
  return {.title = "Results not saved",
          .message = fmt::format("Your results cannot be written, perhaps because the disk is full "
                                 "or read-only. You can play on, but new games will not show in "
                                 "the statistics. The file is {} in\n{}",
                                 name, folder)};
}

}  // namespace

void TellOfResultsTrouble(platform::Engine& engine, ResultsDatabase& db) {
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
