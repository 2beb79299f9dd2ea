#pragma once

#include <array>
#include <functional>

#include "core/device_profiles.h"
#include "core/letter_code.h"
#include "platform/loop/scope.h"
#include "ui/shadowed_text.h"

namespace quillomar {

// The language `steps` further on, going round at both ends.
Language LanguageAfter(Language language, int steps);

// A text in the language screen's size and style.
Handle<ShadowedText> AddCaption(Group& parent, const Screen& screen);

// The selected language's flag, large and between its two names, with the flags of its neighbours
// small at the screen's edges.
class FlagCarousel {
 public:
  FlagCarousel(Scope& scope, Group& parent, const Screen& screen,
               const std::function<void()>& large_flag_tapped);

  void Show(Language selection);
  void HideFlags();
  void LayOut();

  Node& large_flag(Language language) const { return *flags(language).large; }
  // How far down the screen the lower name reaches, once laid out.
  double bottom() const { return key_->position.y + key_->height() / 2; }

 private:
  struct Flags {
    Handle<Node> right;
    Handle<Node> left;
    Handle<Node> large;
  };

  const Flags& flags(Language language) const { return flags_[static_cast<size_t>(language)]; }

  const Screen& screen_;
  std::array<Flags, kLanguages.size()> flags_;
  Handle<ShadowedText> key_;
  Handle<ShadowedText> name_;
};

}  // namespace quillomar
