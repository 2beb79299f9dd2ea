#include "screens/result_scene.h"

#include <fmt/core.h>

#include "core/phrases.h"
#include "online/score_service.h"
#include "screens/result_report.h"

namespace quillomar {
namespace {

constexpr double kColumnTop = 0.8;
constexpr double kSpanishGameOverScale = 0.8;

FrameStyle StyleFor(Language language, bool game_over) {
  return {.heading_charset = CharsetName(Font::kHeading, language),
          .heading_scale = game_over && language == Language::kSpanish ? kSpanishGameOverScale : 1};
}

}  // namespace

ResultScene::ResultScene(Shared& shared, const Variant& variant)
    : Scene(shared.engine.stage),
      shared_(shared),
      variant_(variant),
      frame_(*this, shared.engine, shared.screen, StyleFor(shared.language(), game_over())),
      columns_(scope(), frame_, shared.screen, shared.language(), kColumnTop),
      share_buttons_(shared, scope(), frame_, Pulse::Motion::kPulseAndSway,
                     [this] { return share_content_; }) {
  shared.db.AddLevel(shared.game, shared.language(), shared.engine.calendar());
  ShowResults();
  frame_.AddButton("play.png", BottomRight, [this] { OnPlay(); });
  if (game_over()) {
    frame_.AddButton("btnHome.png", BottomLeft, [this] { LeaveFor("mainmenu"); });
    createScore(shared);
  }
  if (!game_over() || !shared.game.GameWordsCorrect.empty()) {
    scope().Listen(frame_.became_ready, [this] { share_buttons_.Show(); });
  }
  frame_.LayOut();
}

void ResultScene::Enter() {
  const Language language = shared_.language();
  if (!game_over()) {
    return frame_.Enter(fmt::format("{} {}", Say(Phrase::kLevel, language), shared_.game.level));
  }
  frame_.Enter(Say(Phrase::kGameOver, language));
  // The records still go out when the player has already left for the main menu, with the ended
  // game's figures, and with the fastest level as the results stand by then.
  shared_.engine.scope.After(kReadyDelayMs, [&networks = shared_.networks, &db = shared_.db,
                                             game = shared_.game]() mutable {
    std::optional<LevelEntry> fastest_ever = ResultsReader(db).FastestLevelEver();
    // The file may keep the game under a later second than the one it was set up in. While the
    // game's own row is held back, the fastest level of the file is another game's.
    const std::optional<std::string> key = db.GameKey(game.GameID);
    if (key) {
      game.GameID = *key;
    } else {
      fastest_ever.reset();
    }
    networks.Submit(RecordsOf(game, fastest_ever));
  });
}

void ResultScene::Exit() {
  if (game_over()) return;
  ++shared_.game.level;
  ++shared_.game.GameSpeed;
}

void ResultScene::ShowResults() {
  const GameState& game = shared_.game;
  const ResultsReader results(shared_.db);
  const std::vector<WordEntry> words = game_over() ? results.WordsOfGame(game.GameID)
                                                   : results.WordsOfLevel(game.GameID, game.level);
  columns_.Show(ResultColumns(game, shared_.language(), words, /*with_level_row=*/game_over()));

  share_content_ = {.picture_title = variant_.share_title,
                    .mail_title = variant_.share_title,
                    .mail_note = ResultMailNote(game, shared_.language(), words),
                    .facebook = {.reports_failed_post = false}};
  if (game_over()) share_content_.facebook.story = FeedStory(game, shared_.services);
}

void ResultScene::OnPlay() {
  if (!frame_.ready()) return;
  if (game_over()) StartNewGame();
  LeaveFor(variant_.next_scene);
}

// The game number carries on from the last level's, so the new game gets a new deal.
void ResultScene::StartNewGame() {
  const LocalTime now = shared_.engine.calendar();
  shared_.game.SetUpNewGame(now);
  shared_.game.BeginGame();
  shared_.db.AddGame(shared_.game, shared_.language(), now);
}

void ResultScene::LeaveFor(const std::string& scene) {
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
  shared_.engine.scenes.GoTo(scene, Effect::kZoomOutIn);
}

}  // namespace quillomar
