/*
 * Builds the two buttons and keeps a list of server rows, cut to the width of the screen.
 * ShowServer either adds a row or renews the text of the one it matches, and LayOut fits the rows
 * to the screen again. The listeners belong to scope_, a member of the menu, so they last no
 * longer than the menu does.
 */
#include "screens/lobby/lobby_menu.h"

#include <algorithm>
#include <utility>

#include "platform/text/utf8.h"

namespace quillomar {
namespace {

using platform::FoundServer;

// Low enough for the buttons to clear the top bar.
constexpr double kMenuTop = 24;
constexpr double kCornerRadius = 20;
constexpr double kTextMargin = 8;

constexpr Vec2 kButtonSize{120, 60};
constexpr Vec2 kHostCentre{85, 104};
constexpr Vec2 kJoinCentre{220, 104};
constexpr double kButtonFontSize = 24;
constexpr Color kButtonColor = Color::Bytes(128, 128, 128);

// The buttons end at 134 and the first row begins at 150; rows 60 high at steps of 70 leave 10
// between them.
constexpr double kFirstRowY = 180;
constexpr double kRowStep = 70;
constexpr double kRowHeight = 60;
constexpr double kRowMargins = 50;
constexpr double kRowFontSize = 18;
// As many as the tallest screen can show.
constexpr size_t kMaxRows = 16;
constexpr Color kRowColor = Color::Bytes(48, 48, 48);
constexpr Color kOutlineColor = Color::Bytes(200, 200, 200);
constexpr double kOutlineWidth = 3;
constexpr Color kMatchmakerBlue = Color::Bytes(100, 170, 255);

Handle<Rectangle> AddPlate(Group& parent, Vec2 size, Color color) {
  const auto plate = parent.Add<Rectangle>(size, color);
  plate->corner_radius = kCornerRadius;
  plate->blocks_input = true;
  return plate;
}

void ShrinkToFit(Node& text, double width) {
  // The inner max keeps an empty text from dividing by zero, and the outer min keeps a short one
  // from being enlarged. The scanning word has 104 to fit into, so at a width of 208 it is halved.
  text.SetScale(std::min(1.0, width / std::max(1.0, text.width())));
}

// The name gives way first, since the text tells how full the game is.
void ShowCutToFit(SystemText& label, const platform::ServerCard& card, double width) {
  const std::string tail = "    " + card.broadcast_text;
  label.SetText(card.name + tail);
  for (size_t size = card.name.size(); size > 0 && label.width() > width;) {
    // PreviousCharacter steps back over a whole character, so a UTF-8 name is not cut in the
    // middle of one. If the name runs out and the label is still too wide, ShrinkToFit deals with
    // the rest.
    size = platform::PreviousCharacter(card.name, size);
    label.SetText(card.name.substr(0, size) + "…" + tail);
  }
  ShrinkToFit(label, width);
}

}  // namespace

LobbyMenu::LobbyMenu(platform::Loop& loop, Group& parent, const Screen& screen, Actions actions)
    : screen_(screen), actions_(std::move(actions)), group_(parent.Add<Group>()), scope_(loop) {
  group_->position.y = kMenuTop;
  AddButton("Host", kHostCentre, actions_.host);
  join_word_ = AddButton("Join", kJoinCentre, [this, join = actions_.join] {
    join_word_->SetText("Scanning...");
    ShrinkToFit(*join_word_, kButtonSize.x - 2 * kTextMargin);
    // Comes last, because the action may destroy the menu and join_word_ with it.
    join();
  });
}

void LobbyMenu::ShowServer(const FoundServer& server) {
  // Either a matching id or a matching address makes it the same server, and the row keeps the
  // address and colour it was first given. Once there are 16 rows a new server is dropped, but
  // known ones are still updated.
  const auto row = std::ranges::find_if(rows_, [&](const Row& each) {
    return each.server.card.id == server.card.id || each.server.address == server.address;
  });
  if (row == rows_.end()) {
    if (rows_.size() < kMaxRows) AddRow(server);
  } else if (row->server.card.broadcast_text != server.card.broadcast_text) {
    row->server.card.broadcast_text = server.card.broadcast_text;
    LayOutRow(*row);
  }
}

void LobbyMenu::LayOut() const {
  for (const Row& row : rows_) LayOutRow(row);
}

Handle<SystemText> LobbyMenu::AddButton(const std::string& word, Vec2 centre,
                                        std::function<void()> action) {
  const auto plate = AddPlate(*group_, kButtonSize, kButtonColor);
  const auto label = group_->Add<SystemText>(word, kButtonFontSize, platform::Weight::kRegular);
  plate->position = label->position = centre;
  scope_.Listen(plate->tapped, std::move(action));
  return label;
}

void LobbyMenu::AddRow(const FoundServer& server) {
  const Row row{server, AddPlate(*group_, {}, kRowColor),
                group_->Add<SystemText>("", kRowFontSize)};
  row.bar->outline = kOutlineColor;
  row.bar->outline_width = kOutlineWidth;
  // The size is read before push_back, so the rows come to 180, 250, 320 and so on.
  row.bar->position.y = kFirstRowY + kRowStep * static_cast<double>(rows_.size());
  row.label->fill = {server.through_matchmaker ? kMatchmakerBlue : platform::kWhite};
  scope_.Listen(row.bar->tapped,
                [connect = actions_.connect, address = server.address] { connect(address); });
  LayOutRow(row);
  rows_.push_back(row);
}

void LobbyMenu::LayOutRow(const Row& row) const {
  row.bar->set_size({screen_.screenW - kRowMargins, kRowHeight});
  row.bar->position.x = screen_.screenW / 2;
  row.label->position = row.bar->position;
  ShowCutToFit(*row.label, row.server.card, row.bar->width() - 2 * kCornerRadius);
}

}  // namespace quillomar
