/*
 * Replaces one scene by another at the end of a frame. GoTo only records a request and shuts
 * scenes out of input; OnFrameEnd later begins the change, which builds the new scene and may run
 * an effect with both views alive. EndChange drops the old scene and enters the new one.
 * FinishChange does all this at once, without an effect.
 */
#include "platform/loop/scene_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/display/stage.h"

namespace platform {
namespace {

void ScaleAboutCentre(Group& view, Vec2 scale, Vec2 screen) {
  view.scale = scale;
  // Half the lost size goes on each side: at scale 0.5 an 800-wide screen starts at 200.
  view.position = screen * (Vec2{1, 1} - scale) / 2;
  view.visible = scale.x > 0;
}

}  // namespace

Scene::Scene(Stage& stage) : view_(stage.scene_layer().Add<Group>()), scope_(stage.loop()) {}

SceneManager::SceneManager(Stage& stage, Input& input)
    : stage_(stage), input_(input), scope_(stage.loop()) {
  scope_.EachFrame([this] { OnFrameEnd(); }, Phase::kEnd);
}

void SceneManager::Register(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

void SceneManager::GoTo(const std::string& name, Effect effect) {
  if (!Has(name)) throw std::logic_error("no scene is registered as " + name);
  // The first request stands until its change begins; later ones are ignored.
  if (!request_) request_ = Request{name, effect};
  input_.ShutOutScenes(true);
}

void SceneManager::FinishChange() {
  if (in_effect_) EndChange();
  if (request_) BeginChange({request_->name, Effect::kNone});
}

void SceneManager::Clear() {
  scope_.End();
  leaving_.reset();
  current_.reset();
}

void SceneManager::OnFrameEnd() {
  // A frame after the change, when the old view has been freed and holds its textures no more.
  if (std::exchange(textures_to_release_, false)) stage_.textures().ReleaseUnused();
  // Transitions run earlier in the frame, so the change ends in the same frame as the effect's
  // last step.
  if (in_effect_ && !effect_.alive()) EndChange();
  // A copy is passed because BeginChange resets the stored request before reading its argument.
  if (request_ && !in_effect_) BeginChange(Request(*request_));
}

void SceneManager::BeginChange(const Request& request) {
  request_.reset();
  leaving_ = std::move(current_);
  if (leaving_) {
    leaving_->Exit();
    leaving_->scope().End();
  }
  current_name_ = request.name;
  current_ = factories_.at(request.name)();
  // The first scene has nothing to leave, and ShowEffect needs both views.
  if (request.effect == Effect::kNone || !leaving_) return EndChange();

  in_effect_ = true;
  // The transition's first step comes a frame later, so the starting state is set here.
  ShowEffect(request.effect, 0);
  effect_ = scope_.Transition(kEffectMs, [this, effect = request.effect](double progress) {
    ShowEffect(effect, progress);
    return true;
  });
}

void SceneManager::ShowEffect(Effect effect, double progress) {
  Group& from = leaving_->view();
  Group& to = current_->view();
  const Vec2 screen = stage_.size();
  from.clip = to.clip = stage_.bounds();
  // In the zoom and the flip, one view has gone before the other comes.
  const double going = std::max(0.0, 1 - 2 * progress);
  // At progress 0.25 going is 0.5 and coming 0; at 0.75 they are 0 and 0.5.
  const double coming = std::max(0.0, 2 * progress - 1);
  switch (effect) {
    case Effect::kZoomOutIn:
      ScaleAboutCentre(from, {going, going}, screen);
      ScaleAboutCentre(to, {coming, coming}, screen);
      break;
    case Effect::kFlip:
      ScaleAboutCentre(from, {going, 1}, screen);
      ScaleAboutCentre(to, {coming, 1}, screen);
      break;
    case Effect::kSlideRight:
      from.position.x = screen.x * progress;
      to.position.x = screen.x * (progress - 1);
      break;
    case Effect::kCrossFade:
      // The minimum keeps a view that was already faint from brightening.
      from.alpha = std::min(from.alpha, 1 - progress);
      to.alpha = progress;
      break;
    case Effect::kNone:
      break;
  }
}

void SceneManager::EndChange() {
  // FinishChange can arrive in mid-effect, and a further step would use the leaving scene freed
  // below.
  effect_.Cancel();
  in_effect_ = false;
  leaving_.reset();
  textures_to_release_ = true;
  Group& view = current_->view();
  ScaleAboutCentre(view, {1, 1}, stage_.size());
  view.clip.reset();
  view.Show();
  // This comes before Enter, so that a GoTo made there can shut scenes out again.
  input_.ShutOutScenes(request_.has_value());
  current_->Enter();
}

}  // namespace platform
