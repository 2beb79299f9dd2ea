/*
 * Filters raw orientation and key reports down to the two events that screens act on.
 */
#include "ui/device_events.h"

#include <optional>
#include <utility>

namespace quillomar {

void OnTurn(Scope& scope, platform::Input& input, std::function<void()> lay_out) {
  scope.Listen(input.turned, [lay_out = std::move(lay_out), was_landscape = std::optional<bool>()](
                                 platform::Orientation orientation) mutable {
    // An empty optional equals neither true nor false, so the first upright report gets through.
    // Portrait, flat, portrait calls nothing, as flat leaves the memory alone.
    if (IsFlat(orientation) || was_landscape == IsLandscape(orientation)) return;
    was_landscape = IsLandscape(orientation);
    lay_out();
  });
}

void OnBackKey(Scope& scope, platform::Input& input, std::function<void()> action) {
  scope.Listen(input.keys, [action = std::move(action)](const platform::Key& key) {
    if (key.IsBackPress()) action();
    return key.IsBackPress();
  });
}

}  // namespace quillomar
