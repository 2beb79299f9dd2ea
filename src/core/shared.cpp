/*
 * Builds the state that the screens share and keeps its screen size in step with the stage.
 */
#include "core/shared.h"

namespace quillomar {

// Members are built in the order of the struct's declaration, which has to keep `screen` before
// `physicsData`, and `settings` and `game` before `music`. `networks` gets the member `services`,
// because the parameter has been moved from by then.
Shared::Shared(platform::Engine& engine, const BuildSwitches& switches, ServiceSettings services)
    : engine(engine),
      switches(switches),
      services(std::move(services)),
      flags(engine.device),
      screen(engine.stage.size()),
      RandomNumbers(LoadRandomNumberFile(engine.resources.PathOf("Random.txt"))),
      physicsData(quillomar::physicsData(engine.resources, screen.scaleFactor)),
      sounds(engine.audio),
      settings(engine.directories.documents / "Settings.txt", engine.device.user_name),
      achievements(engine.directories.documents / "Achievements.txt"),
      db(engine.directories.documents / "QuillomarDatabase.db"),
      music(engine.audio, engine.resources, flags, settings, game, RandomNumbers),
      networks(engine, this->services, settings) {
  // The listener holds `this`, so the object must stay where it was built.
  engine.scope.Listen(engine.stage.resized, [this] {
    screen.screenW = this->engine.stage.size().x;
    screen.screenH = this->engine.stage.size().y;
  });
}

bool DoScreenShot(Shared& shared, const std::string& file_name) {
  shared.engine.audio.Play(channel::kShare, shared.sounds.Snd_camera);
  return shared.engine.SaveScreen(shared.engine.directories.documents / file_name);
}

}  // namespace quillomar
