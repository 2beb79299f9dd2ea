/*
 * Draws a Court and passes on the fingers that drag its paddles. The shapes are children of table_
 * and keep to court units, so LayOut fits the whole to the screen by moving and scaling that one
 * group. Update copies positions and scores from the court in every frame; the view does not
 * change the court, but sends a finger's x out through the paddle's signal. The court is held by
 * reference and must outlive the view.
 */
#include "screens/lobby/court_view.h"

#include <fmt/core.h>

#include <algorithm>

namespace quillomar {
namespace {

constexpr Fill kTableFill{Color::Bytes(44, 22, 112).WithAlpha(0.94),
                          Color::Bytes(12, 8, 44).WithAlpha(0.94)};
constexpr Color kMarkingColor = platform::kWhite.WithAlpha(0.25);
constexpr Color kInk = Color::Bytes(22, 11, 60);
constexpr BySide<Color> kSideColors{Color::Bytes(255, 200, 40), Color::Bytes(50, 205, 255)};
constexpr Color kLightRed = Color::Bytes(255, 140, 140);

constexpr double kMargin = 16;
constexpr double kCornerRadius = 28;
constexpr double kLineWidth = 4;
constexpr double kCentreRadius = 72;
constexpr double kScoreSize = 44;
constexpr double kScoreFromCentre = 140;
// A finger is thicker than a paddle.
constexpr Vec2 kGrip{kPaddleSize.x + 40, 112};

// Lit from above, like the buttons.
Fill Shaded(const Color& color) {
  constexpr double kShade = 0.62;
  return {color, {color.red * kShade, color.green * kShade, color.blue * kShade}};
}

Handle<Rectangle> AddPill(Group& parent, Vec2 size, const Fill& fill) {
  const auto pill = parent.Add<Rectangle>(size, fill);
  pill->corner_radius = size.y / 2;
  return pill;
}

// Update asks in every frame, so the text is set only when it differs.
void ShowScore(SystemText& text, int score) {
  const std::string wanted = fmt::format("Score: {}", score);
  if (text.text() != wanted) text.SetText(wanted);
}

}  // namespace

void CourtView::Paddle::TintLightRed() const { face->fill = Shaded(kLightRed); }

CourtView::CourtView(Scope& scope, Group& parent, const Court& court)
    : court_(court), table_(parent.Add<Group>()) {
  AddMarkings();
  scores_ = {AddScore(kCourtSize.y / 2 - kScoreFromCentre, kSideColors.first),
             AddScore(kCourtSize.y / 2 + kScoreFromCentre, kSideColors.second)};
  AddPaddle(scope, paddles.first, kSideColors.first);
  AddPaddle(scope, paddles.second, kSideColors.second);
  ball_ = table_->Add<Image>("coin.png", 2 * kBallRadius);
  table_->Hide();
  // Must follow the making of the scores, paddles and ball, since it uses their handles.
  Update();
  scope.EachFrame([this] { Update(); });
}

// The table's origin is the court's upper left corner, hence the half court taken off at the end.
// On a 640 x 960 portrait screen with btnSizeSkinny 80 and btnSize 160, the space runs from 96 to
// 816; the height allows a scale of 1 and the width 608 / 560, so the scale is 1 and the position
// {40, 96}.
void CourtView::LayOut(const Screen& screen) const {
  const double top = screen.btnSizeSkinny + kMargin;
  const double bottom = screen.screenH - kMargin - (screen.portrait() ? screen.btnSize * 0.8 : 0);
  const double scale =
      std::min((bottom - top) / kCourtSize.y, (screen.screenW - 2 * kMargin) / kCourtSize.x);
  table_->SetScale(scale);
  table_->position = Vec2{screen.screenW / 2, (top + bottom) / 2} - kCourtSize * scale / 2;
}

void CourtView::AddMarkings() const {
  const Vec2 centre = kCourtSize / 2;
  const auto cloth = table_->Add<Rectangle>(kCourtSize, kTableFill);
  cloth->corner_radius = kCornerRadius;
  cloth->outline = platform::kWhite.WithAlpha(0.85);
  const auto ring = table_->Add<platform::Circle>(kCentreRadius, platform::kClear);
  ring->outline = kMarkingColor;
  for (const Handle<Rectangle>& shape : {cloth, Handle<Rectangle>(ring)}) {
    shape->position = centre;
    shape->outline_width = kLineWidth;
  }
  // On either side the line runs from 88 to 264 units from the centre, which leaves 16 free at the
  // ring and at the edge.
  for (const double side : {-1, 1}) {
    table_->Add<platform::Line>(centre + Vec2{side * (kCentreRadius + kMargin), 0},
                                centre + Vec2{side * (centre.x - kMargin), 0}, kLineWidth,
                                kMarkingColor);
  }
}

Handle<SystemText> CourtView::AddScore(double y, const Color& color) const {
  const auto text = table_->Add<SystemText>("", kScoreSize);
  text->position = {kCourtSize.x / 2, y};
  text->fill = {platform::kWhite, color};
  return text;
}

void CourtView::AddPaddle(Scope& scope, Paddle& paddle, const Color& color) const {
  paddle.group = table_->Add<Group>();
  Group& group = *paddle.group;
  AddPill(group, kPaddleSize + Vec2{14, 14}, {color.WithAlpha(0.22)});
  paddle.face = AddPill(group, kPaddleSize, Shaded(color));
  const Fill gloss{platform::kWhite.WithAlpha(0.75), platform::kWhite.WithAlpha(0.1)};
  AddPill(group, {kPaddleSize.x - 18, kPaddleSize.y * 0.4}, gloss)->position.y = -kPaddleSize.y / 5;

  const auto mark = group.Add<SystemText>("YOU", kPaddleSize.y * 0.62);
  mark->fill = {kInk};
  mark->Hide();
  paddle.own_mark = mark;

  const auto grip = group.Add<Rectangle>(kGrip, platform::kClear);
  // The inverse transform is that of the table, not of the paddle's own moving group, and so gives
  // court units. The x is not limited here: a finger beyond the edge sends less than 0 or more
  // than 560. The reference to paddle stays good because it is a member of a view that cannot be
  // copied.
  scope.Listen(grip->touched, [this, &paddle](const platform::Touch& touch) {
    if (!touch.is_last())
      paddle.dragged.Emit(table_->ScreenTransform().Inverse()(touch.position).x);
  });
}

void CourtView::Update() const {
  const CourtState& state = court_.state;
  paddles.first.group->position = court_.paddles().first;
  paddles.second.group->position = court_.paddles().second;
  ball_->position = state.ball.position;
  // It rolls as it goes.
  ball_->rotation = platform::Degrees((state.ball.position.x - kCourtSize.x / 2) / kBallRadius);
  ShowScore(*scores_.first, state.scores.first);
  ShowScore(*scores_.second, state.scores.second);
}

}  // namespace quillomar
