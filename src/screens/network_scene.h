#pragma once

#include <string>
#include <vector>

#include "core/shared.h"
#include "platform/loop/scene.h"
#include "screens/network_screens.h"
#include "ui/pulse.h"

namespace quillomar {

// A game network's screen: big buttons that open the network's own views, a way home, and perhaps
// a way to opt out again.
class NetworkScene : public platform::Scene {
 public:
  enum class View { kLeaderboards, kAchievements, kDashboard };

  NetworkScene(Shared& shared, const NetworkScreen& kind);

 private:
  void AddBigButton(View opens, const std::string& picture, const std::string& label,
                    Language language);
  void LayOut();
  void LayFelt();
  void Open(View network_view);
  void AskAgain();

  Shared& shared_;
  const NetworkScreen& kind_;
  Pulse pulse_;
  Handle<Node> felt_;
  Handle<Image> bar_;
  Handle<Image> shadow_;
  Handle<Image> home_;
  Handle<Image> opt_out_;
  Handle<Image> heading_;
  // Each holds a picture and its label.
  std::vector<Handle<Group>> big_buttons_;
};

}  // namespace quillomar
