#pragma once

#include <string>
#include <vector>

#include "core/shared.h"
#include "platform/display/image.h"
#include "platform/loop/scene.h"
#include "platform/text/bitmap_text.h"
#include "screens/network_screens.h"
#include "ui/pulse.h"

namespace quillomar {

// A game network's screen: big buttons that open the network's own views, a way home, and perhaps
// a way to opt out again.
class NetworkScene : public platform::Scene {
 public:
  enum class View { kLeaderboards, kAchievements, kDashboard };

  NetworkScene(Shared& shared, const NetworkScreen& kind);

  // The screen is built afresh each time it is entered.
  void Enter() override;

 private:
  struct BigButton {
    Handle<Image> picture;
    Handle<BitmapText> label;
    // What the label is scaled by to fit its button.
    double label_scale = 1;
  };

  void Build();
  void Listen();
  void AddBigButton(View opens, const std::string& picture);
  void AddLabel(BigButton& button, const std::string& label, Language language);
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
  std::vector<BigButton> big_buttons_;
  // As the last layout found it.
  platform::Orientation orientation_ = platform::Orientation::kPortrait;
};

}  // namespace quillomar
