/*
 * Draws the scrolling line and the numbers at the top of the screen from game and level state that
 * it only reads. The shown score and target are kept apart from the true ones, so that they can
 * count towards them step by step. A caller therefore changes the game and level first and asks
 * for the display afterwards.
 */
#include "play/hud.h"

#include <algorithm>

#include "core/charsets.h"
#include "platform/display/tween.h"
#include "platform/text/bitmap_text.h"

namespace quillomar {
namespace {

constexpr size_t kMarqueeLength = 80;
constexpr double kMarqueeSpeed = 120;
constexpr double kMarqueeX = -100;
constexpr int kLowTime = 10;
constexpr double kCountStepMs = 100;

Handle<BitmapText> AddNumber(Group& layer, const char* charset, int number, Vec2 anchor) {
  const auto text = layer.Add<BitmapText>(charset, std::to_string(number));
  text->anchor = anchor;
  return text;
}

}  // namespace

Marquee::Marquee(Group& layer, const Screen& screen, Language language, double banner_room)
    : screen_(screen), Txt_Message(layer.Add<BitmapText>(CharsetName(Font::kMarquee, language))) {
  Txt_Message->SetTint({1, 1, 0});
  Txt_Message->anchor = {0, 0};
  const double rows = banner_room > 0 ? banner_room : 1 / screen.btnSize;
  Txt_Message->position = {kMarqueeX, Txt_Message->height() * rows};
}

void Marquee::Show(std::string line) {
  // Padding comes before the comparison because the text on show is the padded one. Clear empties
  // that text, so the same line then starts afresh.
  line.resize(std::max(line.size(), kMarqueeLength), ' ');
  if (line == Txt_Message->text()) return;
  Txt_Message->SetText(std::move(line));
  // From x = -100 this width reaches exactly to the right edge of the screen.
  Txt_Message->StartMarquee(kMarqueeSpeed, screen_.screenW - kMarqueeX);
}

void Marquee::Clear() { Txt_Message->SetText(""); }

double Marquee::next_row() const { return Txt_Message->position.y + Txt_Message->height() / 1.5; }

Hud::Hud(Scope& scope, Group& layer, const Screen& screen, const GameState& game,
         const Level& level)
    : scope_(scope),
      counting_(scope.loop()),
      screen_(screen),
      game_(game),
      level_(level),
      Txt_Score(AddNumber(layer, kScoreCharset, 0, {0, 0})),
      Txt_RemainingTime(AddNumber(layer, kGreenClockCharset, level.RemainingTime, {1, 0})),
      Txt_TimeSoFar(AddNumber(layer, kTimeSoFarCharset, 0, {1, 0})),
      Txt_Qualify(AddNumber(layer, kQualifyCharset, 0, {0, 0})) {
  ShowPoints();
}

void Hud::Layout(double top) {
  const double second_row = top + Txt_Score->height();
  Txt_Score->position = {0, top};
  Txt_Qualify->position = {0, second_row};
  Txt_RemainingTime->position = {screen_.screenW - screen_.btnSize, top};
  Txt_TimeSoFar->position = {screen_.screenW - screen_.btnSize / 2, second_row};
}

Vec2 Hud::score_position() const { return Txt_Score->position; }

void Hud::ShowTimes() {
  // The level's counters also tick during the count-in, so their values are kept off the screen
  // until the clock runs.
  if (level_.ClockRunning) {
    Txt_TimeSoFar->SetText(std::to_string(level_.TimeSoFar));
    Txt_RemainingTime->SetText(std::to_string(level_.RemainingTime));
  }
  Txt_RemainingTime->SetCharset(level_.RemainingTime <= kLowTime ? kRedClockCharset
                                                                 : kGreenClockCharset);
}

void Hud::ShowTimeBonus() {
  Txt_RemainingTime->SetText(std::to_string(level_.RemainingTime));
  Pop(Txt_RemainingTime);
}

void Hud::CountUp(int points) {
  Pop(Txt_Score);
  const auto count = [this] {
    // The limits hold the count to the true values, also when several counts overlap. With the
    // score raised from 10 to 14 and the target cut from 20 to 16, four steps show 11 to 14 and 19
    // to 16.
    shown_score_ = std::min(shown_score_ + 1, game_.score);
    shown_target_ = std::max(shown_target_ - 1, level_.PointsToQualify);
    DrawPoints();
  };
  counting_.Every(kCountStepMs, scope_.Guard(count), points);
}

void Hud::ShowPoints() {
  // counting_ holds nothing but these counts, so clearing it leaves the animations in scope_
  // alone.
  counting_.Clear();
  shown_score_ = game_.score;
  shown_target_ = level_.PointsToQualify;
  DrawPoints();
}

void Hud::ShowTargetReached() {
  shown_target_ = 0;
  DrawPoints();
}

void Hud::DrawPoints() {
  Txt_Score->SetText(std::to_string(shown_score_));
  Txt_Qualify->SetText(std::to_string(shown_target_));
}

void Hud::Pop(const Handle<BitmapText>& text) {
  text->SetScale(1.6);
  Animate(scope_, text, {.ms = 400, .scale = 1, .easing = platform::Easing::kOutQuad});
}

}  // namespace quillomar
