#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/loop/scene.h"

namespace platform {

// Knows the scenes by name and changes from one to the next. Only the scene on show exists, and
// during an effect the one being left.
class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  static constexpr double kEffectMs = 400;

  SceneManager(Stage& stage, Input& input);

  void Register(const std::string& name, Factory factory);
  bool Has(const std::string& name) const { return factories_.contains(name); }
  std::vector<std::string> names() const;

  // The change begins at the end of the frame, or once a change under way is over, and from now
  // until its end no input reaches a scene. Of several requests the first holds. Throws
  // std::logic_error for a name that was never registered.
  void GoTo(const std::string& name, Effect effect = Effect::kNone);

  // The scene on show; a scene's own name from the moment that it is being built.
  const std::string& current() const { return current_name_; }
  bool changing() const { return request_ || in_effect_; }
  // Completes a change that is under way or has been asked for, skipping its effect.
  void FinishChange();
  // Destroys the scenes without their Exit, as the application ends.
  void Clear();

 private:
  struct Request {
    std::string name;
    Effect effect;
  };

  void BeginChange(const Request& request);
  void ShowEffect(Effect effect, double progress);
  void EndChange();
  void OnFrameEnd();

  Stage& stage_;
  Input& input_;
  std::map<std::string, Factory> factories_;
  std::optional<Request> request_;
  std::string current_name_;
  std::unique_ptr<Scene> leaving_;
  std::unique_ptr<Scene> current_;
  bool in_effect_ = false;
  Task effect_;
  bool textures_to_release_ = false;
  Scope scope_;
};

}  // namespace platform
