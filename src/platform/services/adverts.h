#pragma once

#include <string>

#include "platform/display/node.h"
#include "platform/loop/scope.h"

namespace platform {

// Stands in for an advert service. It fetches nothing: its banner is a plain strip along the top
// of the screen, which takes no input and stays for the rest of the run.
class Adverts {
 public:
  static constexpr double kBannerHeight = 50;

  explicit Adverts(Stage& stage);

  void Init(const std::string& /*provider*/, const std::string& /*app_id*/) { ready_ = true; }
  // Does nothing before Init.
  void ShowBanner();
  // Hides the banner for as long as `scope` lasts, for a screen that has no room for it.
  void MakeWay(const Scope& scope) { hidden_for_ = scope.lifetime(); }

 private:
  Stage& stage_;
  bool ready_ = false;
  Handle<Group> banner_;
  Lifetime hidden_for_;
  Scope scope_;
};

}  // namespace platform
