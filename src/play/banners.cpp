/*
 * Shows the play's large words with two texts: one bent into a ring for achievements, and one
 * shared by the count-in and the closing banners. The shared text is set before its final scale,
 * because Fitting divides by the width of the text as it stands. The ring runs from Announce
 * through repeated TurnAchievement calls until its time is up, when its text is emptied.
 */
#include "play/banners.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/charsets.h"
#include "core/phrases.h"
#include "platform/display/tween.h"
#include "platform/text/bitmap_text.h"
#include "play/level.h"

namespace quillomar {
namespace {

constexpr platform::Wave kShimmer{.frequency = 60, .alpha_range = 0.5};
constexpr double kZoomMs = 3000;
constexpr double kAchievementMs = 4000;
constexpr double kAchievementRadius = 250;
constexpr Color kGreen{0, 1, 0};
constexpr Color kCountColors[] = {{1, 0, 0}, {1, 1, 0}, kGreen, kGreen};

double GoScale(Language language) {
  if (language == Language::kEnglish) return 2;
  return language == Language::kFrench || language == Language::kGerman ? 1 : 0.7;
}

}  // namespace

// A long text ends smaller than a short one.
struct Banners::Ending {
  Phrase phrase;
  size_t longest_short_text;
  Vec2 long_portrait;
  double short_portrait;
  double short_landscape;
};

Banners::Banners(Scope& scope, Group& layer, const Screen& screen, Language language)
    : scope_(scope),
      screen_(screen),
      language_(language),
      Txt_Achievement(layer.Add<BitmapText>(CharsetName(Font::kWord, language))),
      Txt_CountIn(layer.Add<BitmapText>(CharsetName(Font::kFallingLetter, language))) {
  Txt_Achievement->SetTint({1, 1, 0});
  Txt_Achievement->BendOntoCircle(kAchievementRadius);
  Txt_CountIn->SetTint(kGreen);
  Txt_CountIn->StartWave(kShimmer);
}

void Banners::Layout() { Txt_Achievement->position = Txt_CountIn->position = screen_.centre(); }

void Banners::ShowCountIn(int tick) {
  const bool go = tick == Level::kGoTick;
  Txt_CountIn->SetText(go ? Say(Phrase::kGo, language_) : std::to_string(Level::kGoTick - tick));
  // The digits grow with the tick, to scales 1, 2 and 3, unless the screen is too narrow.
  Txt_CountIn->SetScale(Fitting(go ? GoScale(language_) : tick + 1));
  Txt_CountIn->SetTint(kCountColors[tick]);
}

void Banners::EndCountIn() { Txt_CountIn->SetText(""); }

// Sets no tint, so the words keep the last one, such as the green of the final tick.
void Banners::ShowLevelComplete(std::function<void()> done) {
  Zoom({Phrase::kLevelCompleteBanner, 15, {0.66, 0.6}, 0.86, 1.2}, std::move(done));
}

void Banners::ShowGameOver(std::function<void()> done) {
  Txt_CountIn->SetTint({1, 0, 1});
  Zoom({Phrase::kGameOverBanner, 12, {0.76, 0.76}, 1.4, 1.8}, std::move(done));
}

void Banners::Zoom(const Ending& ending, std::function<void()> done) {
  Txt_CountIn->SetText(Say(ending.phrase, language_));
  Txt_CountIn->SetScale(0.1);
  Vec2 scale = Vec2{1, 1} * (screen_.portrait() ? ending.short_portrait : ending.short_landscape);
  if (Txt_CountIn->text().size() > ending.longest_short_text) {
    scale = screen_.portrait() ? ending.long_portrait : Vec2{1, 1};
  }
  // One factor for both axes keeps their proportion: {0.66, 0.6} with room for 0.33 becomes {0.33,
  // 0.3}.
  scale = scale * (Fitting(scale.x) / scale.x);
  Animate(scope_, Txt_CountIn, {.ms = kZoomMs, .scale = scale.x, .y_scale = scale.y},
          std::move(done));
}

double Banners::Fitting(double scale) const {
  // A text 500 wide on a screen 800 wide is held to 1.6: 2 becomes 1.6, while 1.2 stays.
  return std::min(scale, screen_.screenW / Txt_CountIn->width());
}

void Banners::Announce(Achievement achievement) {
  const Phrase phrase =
      achievement.is_for_score() ? Phrase::kPointAchievement : Phrase::kLetterWordAchievement;
  // Restarts the time, so an achievement that replaces a ring still turning gets its full term.
  BannerStartTime = scope_.loop().now();
  // The last blank keeps the ring's end from its beginning.
  Txt_Achievement->SetText(fmt::format("{} {} ", achievement.amount(), Say(phrase, language_)));
  // Each banner shimmers from its own start.
  Txt_Achievement->StartWave(kShimmer);
}

void Banners::TurnAchievement() {
  // Empty text marks that no ring is running, so the Show below cannot bring back one that has
  // ended.
  if (Txt_Achievement->text().empty()) return;
  Txt_Achievement->Show();
  Txt_Achievement->rotation -= 1;
  if (platform::HasPassed(kAchievementMs, BannerStartTime, scope_.loop().now())) {
    Txt_Achievement->SetText("");
    Txt_Achievement->StopEffects();
  }
}

void Banners::HideAchievement() { Txt_Achievement->Hide(); }

}  // namespace quillomar
