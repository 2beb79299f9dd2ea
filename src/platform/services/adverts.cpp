/*
 * Puts a plain strip into the stage's native layer and shows or hides it frame by frame. Init has
 * to come before ShowBanner. The strip's width is fixed when it is built, so a resize builds it
 * anew.
 */
#include "platform/services/adverts.h"

#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/native/look.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

constexpr double kTextSize = 20;
constexpr double kEdgeWidth = 2;

}  // namespace

Adverts::Adverts(Stage& stage) : stage_(stage), scope_(stage.loop()) {
  scope_.Listen(stage.resized, [this] {
    if (banner_) ShowBanner();
  });
  scope_.EachFrame([this] {
    // MakeWay only stores a lifetime, so this check is what brings the banner back once that scope
    // has ended.
    if (banner_) banner_->Show(hidden_for_.expired());
  });
}

void Adverts::ShowBanner() {
  if (!ready_) return;
  banner_.Remove();
  banner_ = stage_.native_layer().Add<Group>();
  banner_->ToBack();
  const Rect strip{0, 0, stage_.size().x, kBannerHeight};
  banner_->Add<Rectangle>(Vec2{}, look::kPanel)->Place(strip);
  banner_->Add<Rectangle>(Vec2{}, look::kPanelEdge)
      ->Place({0, strip.bottom() - kEdgeWidth, strip.width, kEdgeWidth});
  const auto label = banner_->Add<SystemText>("Advertising space", kTextSize, Weight::kRegular);
  label->fill = {look::kQuietText};
  label->position = strip.centre();
}

}  // namespace platform
