/*
 * Shared helpers that launch a game under fixed conditions, steer it and read back what it shows,
 * plays and stores. Launch builds the driver the other helpers work through, so it comes first;
 * Quit ends it and checks for missing resources. Launches in one test share a home directory, so
 * saved data carries over.
 */
#include "game/game_test.h"

#include <fmt/format.h>

#include <set>

#include "core/charsets.h"
#include "support/sql.h"

namespace quillomar {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartedSound.
void PrintTo(const StartedSound& sound, std::ostream* out) {
  *out << sound.file << " on " << sound.channel;
}

void GameTest::Launch(const std::vector<std::string>& options) {
  Quit();
  // A fixed date and seed make runs repeatable.
  std::vector<std::string> arguments{"--home",      home_.path(),
                                     "--content",   QUILLOMAR_BUILD_DIR,
                                     "--date",      "2026-03-07T09:35:00",
                                     "--seed",      "1",
                                     "--user-name", ""};
  arguments.insert(arguments.end(), options.begin(), options.end());
  driver_ = std::make_unique<Driver>(ParseLaunchOptions(Program::kDriver, arguments).value());
}

void GameTest::Quit() {
  if (!driver_) return;
  EXPECT_THAT(driver_->engine().resources.missing(), ::testing::IsEmpty());
  driver_.reset();
}

void GameTest::WaitForScene(const std::string& name, double limit_ms) {
  platform::Engine& engine = driver_->engine();
  const double deadline = engine.loop.now() + limit_ms;
  while (scene() != name || engine.scenes.changing()) {
    // Time is the engine's own, not the wall clock. A failed ASSERT leaves this function only, so
    // the caller carries on.
    ASSERT_LT(engine.loop.now(), deadline) << "waiting for " << name << " in " << scene();
    engine.RunFrame();
  }
}

std::string GameTest::PlayAsSeen() {
  const std::set<std::string> specials{"time.png", "bomb.png", "net.png"};
  const std::set<std::string> clock{kGreenClockCharset, kRedClockCharset, kTimeSoFarCharset};
  std::string seen;
  for (const ShownObject& object : Look().objects) {
    if (object.text && clock.contains(object.charset)) seen += *object.text + " ";
    if (!object.charset.ends_with("FALLING_LETTER") &&
        !specials.contains(object.image.value_or("")))
      continue;
    seen += fmt::format("{}@{},{}/{}x{} ", object.text.value_or(object.image.value_or("")),
                        object.centre.x, object.centre.y, object.rotation, object.scale);
  }
  return seen;
}

void GameTest::StartGame(const std::string& number) {
  game().Tap(Look().FindText(shared().game.GameSeed.text)->centre);
  game().Type(number);
  game().Tap("play.png");
  WaitForScene("play");
}

void GameTest::DragListUp() {
  // Clear of the buttons along the bottom, in either orientation.
  const Vec2 size = Look().size;
  for (int drag = 0; drag < 4; ++drag) {
    game().Press({size.x / 2, size.y * 0.8});
    // On a screen 480 high the finger goes from 384 to 104 in steps of 40, so each drag covers
    // 280.
    for (double y = size.y * 0.8; y > size.y * 0.2; y -= 40) game().Move({size.x / 2, y});
    game().Release();
  }
  game().Wait(1000);
}

std::vector<std::string> GameTest::Heard(int channel) {
  std::vector<std::string> files;
  for (const StartedSound& sound : game().Dump().sounds) {
    if (sound.channel == channel) files.push_back(sound.file);
  }
  return files;
}

std::vector<std::string> GameTest::Sql(const std::string& statement) {
  return RunSql(documents() / "QuillomarDatabase.db", statement);
}

}  // namespace quillomar
