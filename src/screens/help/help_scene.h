#pragma once

#include "core/shared.h"
#include "screens/help/help_book.h"

namespace quillomar {

// Teaches the game in six illustrated pages, and leads to the credits.
class HelpScene : public platform::Scene {
 public:
  explicit HelpScene(Shared& shared);

  void Enter() override { book_.Enter("QUILLOMAR HELP"); }
  void Exit() override { book_.Exit(); }

 private:
  HelpBook book_;
};

}  // namespace quillomar
