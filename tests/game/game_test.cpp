#include "game/game_test.h"

#include "support/sql.h"

namespace quillomar {

void PrintTo(const StartedSound& sound, std::ostream* out) {
  *out << sound.file << " on " << sound.channel;
}

void GameTest::Launch(const std::vector<std::string>& options) {
  Quit();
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
    ASSERT_LT(engine.loop.now(), deadline) << "waiting for " << name << " in " << scene();
    engine.RunFrame();
  }
}

void GameTest::StartGame(const std::string& number) {
  game().Tap(Look().FindText(shared().game.GameSeed.text)->centre);
  game().Type(number);
  game().Tap("play.png");
  WaitForScene("play");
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
