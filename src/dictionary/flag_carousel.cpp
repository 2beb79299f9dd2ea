/*
 * Builds three images per language and shows one of each kind for a selection. They are made once
 * and then hidden, shown and moved: Show picks which are visible and LayOut where they stand, so a
 * new carousel needs both. Language values serve as indexes into the flags and the names, so both
 * must follow the order of kLanguages.
 */
#include "dictionary/flag_carousel.h"

#include <fmt/core.h>

#include "platform/display/image.h"

namespace quillomar {
namespace {

constexpr std::array<const char*, kLanguages.size()> GameLanguagesName{
    "International & USA", "Français", "Deutsch", "Español",
    "Slovenski jezik",     "Italiano", "Türkiye",
};

constexpr double kShadowDrop = 5;
constexpr double kSideMargin = 20;

}  // namespace

Language LanguageAfter(Language language, int steps) {
  constexpr int kCount = kLanguages.size();
  // For seven languages the remainder lies between -6 and 6, so adding kCount keeps the sum from
  // going negative: one step back from 0 is (0 - 1 + 7) % 7 = 6.
  return kLanguages[(static_cast<int>(language) + steps % kCount + kCount) % kCount];
}

Handle<ShadowedText> AddCaption(Group& parent, const Screen& screen) {
  return parent.Add<ShadowedText>("", screen.btnSize / 2, kShadowDrop);
}

FlagCarousel::FlagCarousel(Scope& scope, Group& parent, const Screen& screen,
                           const std::function<void()>& large_flag_tapped)
    : screen_(screen) {
  int number = 0;
  for (auto& [right, left, large] : flags_) {
    // The files count from 1, so the language with value 0 has flags1.png.
    const std::string file = fmt::format("flags{}.png", ++number);
    right = parent.Add<Image>(file, screen.btnSize);
    left = parent.Add<Image>(file, screen.btnSize);
    large = parent.Add<Image>(file, 2 * screen.btnSize);
    scope.Listen(large->tapped, large_flag_tapped);
  }
  key_ = AddCaption(parent, screen);
  name_ = AddCaption(parent, screen);
}

void FlagCarousel::Show(Language selection) {
  key_->SetText(LanguageKey(selection));
  name_->SetText(GameLanguagesName[static_cast<size_t>(selection)]);
  // Clears the previous selection's three flags before the new ones appear.
  HideFlags();
  flags(selection).large->Show();
  flags(LanguageAfter(selection, 1)).right->Show();
  flags(LanguageAfter(selection, -1)).left->Show();
}

void FlagCarousel::HideFlags() {
  for (const auto& [right, left, large] : flags_) {
    for (const Handle<Node>& flag : {right, left, large}) flag->Hide();
  }
}

void FlagCarousel::LayOut() {
  const Vec2 middle{screen_.screenW / 2, screen_.screenH / 2.4};
  for (const auto& [right, left, large] : flags_) {
    right->position = {screen_.screenW - screen_.btnSize / 2, middle.y};
    left->position = {screen_.btnSize / 2, middle.y};
    large->position = middle;
  }
  const Vec2 to_caption{0, 1.4 * screen_.btnSize};
  // The key stands below the flag and the name above it. bottom() is measured from the key, so it
  // depends on this line.
  key_->position = middle + to_caption;
  name_->position = middle - to_caption;
  name_->SetMaxWidth(screen_.screenW - 2 * kSideMargin);
}

}  // namespace quillomar
