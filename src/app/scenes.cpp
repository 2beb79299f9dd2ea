#include "app/scenes.h"

namespace quillomar {
namespace {

// Each visit builds a new `SceneType` from the arguments, which must outlive the scene manager.
template <class SceneType, class... Args>
void Add(Shared& shared, const std::string& name, Args&... args) {
  shared.engine.scenes.Register(
      name, [&shared, &args...] { return std::make_unique<SceneType>(shared, args...); });
}

class EmptyScene : public platform::Scene {
 public:
  explicit EmptyScene(Shared& shared) : Scene(shared.engine.stage) {}
};

}  // namespace

void RegisterScenes(Shared& shared, Dictionary& /*dictionary*/) {
  Add<EmptyScene>(shared, "mainmenu");
}

}  // namespace quillomar
