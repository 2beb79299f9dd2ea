#include "app/development_overlay.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/text/system_text.h"

namespace quillomar {
namespace {

constexpr double kMargin = 10;

std::vector<std::string> Facts(platform::Engine& engine, const Screen& screen) {
  const platform::DeviceInfo& device = engine.device;
  return {
      fmt::format("Width = {}  Height = {}", device.pixel_width, device.pixel_height),
      fmt::format("ResScale:{} btnSize:{}", screen.ResScale, screen.btnSize),
      fmt::format("scaleFactor:{} W:{} H:{}", screen.scaleFactor, screen.screenW, screen.screenH),
      fmt::format("maxTex:{} / {}", engine.window.max_texture_side(),
                  engine.stage.textures().uploaded_bytes()),
      "device",
      device.platform_name,
      device.platform_version,
      device.model,
      platform::PlatformVersion(),
      device.architecture,
      device.user_name,
      device.id,
      platform::PlatformBuild(),
  };
}

}  // namespace

void ShowDevelopmentOverlay(platform::Engine& engine, const Screen& screen) {
  // Only an open renderer knows how large a texture may be. A run with no window opens its
  // surface at the first picture, so open it now, before the facts are first written.
  engine.window.Open(engine.stage);
  const auto overlay = engine.stage.native_layer().Add<Group>();
  const auto meter = overlay->Add<SystemText>("", 72);
  meter->anchor.y = 0;
  meter->position.y = 20;
  meter->fill = {{1, 1, 0, 0.6}};
  std::vector<Handle<SystemText>> lines;
  for (size_t i = 0; i < Facts(engine, screen).size(); ++i) {
    lines.push_back(overlay->Add<SystemText>("", 24, platform::Weight::kRegular));
    lines.back()->position.y = 40.0 + 20.0 * i;
  }

  const auto refresh = [&engine, &screen, overlay, lines] {
    overlay->position.x = screen.screenW / 2;
    const std::vector<std::string> facts = Facts(engine, screen);
    const double room = screen.screenW - 2 * kMargin;
    for (size_t i = 0; i < lines.size(); ++i) {
      lines[i]->SetText(facts[i]);
      // A build can be named at length.
      lines[i]->SetScale(std::min(1.0, room / std::max(1.0, lines[i]->width())));
    }
  };
  refresh();
  engine.scope.Listen(engine.stage.resized, refresh);

  // The game's clock runs steadily however slow the machine is, so this counts pictures drawn.
  using Clock = std::chrono::steady_clock;
  engine.scope.Every(
      1000, [&engine, meter, refresh, then = Clock::now(), drawn = int64_t{0}]() mutable {
        const Clock::time_point now = Clock::now();
        const std::chrono::duration<double> elapsed = now - std::exchange(then, now);
        const int64_t pictures =
            engine.window.presented() - std::exchange(drawn, engine.window.presented());
        meter->SetText(fmt::format("{:.0f}", pictures / elapsed.count()));
        refresh();
      });
}

}  // namespace quillomar
