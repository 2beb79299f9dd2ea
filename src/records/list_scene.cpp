/*
 * Drives one ListPage: reads its rows, hands them to the columns and the share texts, and turns
 * the arrows and the back key into page changes. The constructor fills and lays out the list,
 * Enter announces it, and on a leaderboard page the answer later replaces the columns. Where a
 * page steps through word lengths, an arrow first tries the neighbouring length within the same
 * scene. The rows, the heading and the share titles all depend on word_length_, so it has to
 * change before they are rebuilt.
 */
#include "records/list_scene.h"

#include <fmt/core.h>

#include "ui/device_events.h"

namespace quillomar {
namespace {

// A list of fewer rows does not scroll by itself.
constexpr int kLongList = 11;

FrameStyle StyleFor(const ListPage& page, Language language) {
  // The other languages' headings are mostly too long for the large letters.
  const bool large = language == Language::kEnglish || page.steps_through_lengths;
  return {.heading_charset = CharsetName(large ? Font::kHeading : Font::kText, language),
          .spiral = "bgSpiral2.jpg"};
}

}  // namespace

// The page is kept by reference and must outlive the scene. The frame is declared before the
// columns and share buttons because both are built on it, and mail_rows_ comes after the buttons,
// so their callback must not run while they are being constructed.
ListScene::ListScene(Shared& shared, const ListPage& page)
    : Scene(shared.engine.stage),
      shared_(shared),
      page_(page),
      frame_(*this, shared.engine, shared.screen, StyleFor(page, shared.language())),
      columns_(scope(), frame_, shared.screen, shared.language(), page.column_top),
      share_buttons_(shared, scope(), frame_, Pulse::Motion::kPulse,
                     [this] { return WhatToShare(); }) {
  const auto add_arrow = [this](const char* picture, const Place& place, int direction) {
    const auto tapped = [this, direction] { Leaf(direction); };
    frame_.AddButton(picture, place, tapped, Pulse::Motion::kPulse);
  };
  add_arrow("PreviousScene.png", BottomLeft, -1);
  add_arrow("NextScene.png", BottomRight, 1);
  OnBackKey(scope(), shared.engine.input, [this] { Follow(page_.back); });
  scope().Listen(frame_.became_ready, [this] { share_buttons_.Show(); });
  // The rows go in before the layout, which sizes the spacer for them.
  Show(ReadRows(word_length_));
  frame_.LayOut();
}

void ListScene::Enter() {
  Announce();
  if (!page_.board) return;
  getBestScores(shared_, scope(), page_.board->window, [this](const BestScores& answer) {
    // The spacer keeps the waiting text's size until the device turns.
    columns_.Replace(BoardColumns(*page_.board, answer, shared_.engine.directories.temporary,
                                  shared_.language(), shared_.caches_left_alone));
    // An empty answer still replaces the columns, but does not start the scrolling.
    if (answer) frame_.auto_scroll().Start();
  });
}

ListRows ListScene::ReadRows(int word_length) const {
  return page_.rows(
      {ResultsReader(shared_.db), shared_.language(), shared_.engine.calendar(), word_length});
}

void ListScene::Show(ListRows rows) {
  // Only a layout sizes the spacer for the rows; a step through the lengths keeps it.
  columns_.Replace(std::move(rows.columns));
  mail_rows_ = std::move(rows.mail);
  // Counts entries, not lines: ten words under a summary stay still, and eleven scroll.
  frame_.scrolls_when_ready = rows.count >= kLongList;
}

void ListScene::Announce() {
  const std::string name = Say(page_.heading, shared_.language());
  frame_.Enter(page_.steps_through_lengths ? fmt::format("{} {}", word_length_, name) : name);
  shared_.engine.audio.Play(channel::kScreen, shared_.sounds.Snd_whoosh);
}

ShareContent ListScene::WhatToShare() const {
  // The formats come from the page table, so they are parsed at run time. A title without "{}"
  // simply ignores the length, but a malformed one throws.
  return {.picture_title = fmt::format(fmt::runtime(page_.share_title), word_length_),
          .mail_title = fmt::format(fmt::runtime(page_.mail_title), word_length_),
          .mail_note = mail_rows_};
}

void ListScene::Leaf(int direction) {
  // At the shortest length of 3, Previous asks for words of 2 letters; if there are none, the
  // page's own link is followed.
  if (page_.steps_through_lengths && ShowLength(word_length_ + direction)) return;
  Follow(direction < 0 ? page_.previous : page_.next);
}

bool ListScene::ShowLength(int word_length) {
  // Read into a local first, so that a length without words leaves the scene untouched. Lengths
  // are not skipped: with words of 7 and 9 letters but none of 8, Next from 7 leaves the page.
  ListRows rows = ReadRows(word_length);
  if (rows.count == 0) return false;
  word_length_ = word_length;
  share_buttons_.Hide();
  frame_.DrawNewColors();
  Show(std::move(rows));
  frame_.scroll_view().SetOffset(0);
  frame_.auto_scroll().Stop();
  frame_.auto_scroll().HeadUp();
  Announce();
  return true;
}

void ListScene::Follow(const Link& link) {
  if (link.clicks) shared_.engine.audio.Play(channel::kButton, shared_.sounds.Snd_clockhit);
  shared_.engine.scenes.GoTo(link.scene, link.effect);
}

}  // namespace quillomar
