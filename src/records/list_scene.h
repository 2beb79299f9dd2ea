#pragma once

#include <string>

#include "core/shared.h"
#include "records/list_pages.h"
#include "ui/columns_view.h"
#include "ui/screen_frame.h"
#include "ui/share_buttons.h"

namespace quillomar {

// Shows any page of the statistics or the leaderboards: a heading over two scrolling columns, with
// buttons for the pages on either side and for sharing.
class ListScene : public platform::Scene {
 public:
  ListScene(Shared& shared, const ListPage& page);

  void Enter() override;

 private:
  static constexpr int kShortestWord = 3;

  ListRows ReadRows(int word_length) const;
  void Show(ListRows rows);
  void Announce();
  ShareContent WhatToShare() const;

  // `direction` is -1 for Previous and 1 for Next.
  void Leaf(int direction);
  // False if there is no word of that length.
  bool ShowLength(int word_length);
  void Follow(const Link& link);

  Shared& shared_;
  const ListPage& page_;
  ScreenFrame frame_;
  ColumnsView columns_;
  ShareButtons share_buttons_;
  std::string mail_rows_;
  int word_length_ = kShortestWord;
};

}  // namespace quillomar
