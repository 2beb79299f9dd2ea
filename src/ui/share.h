#pragma once

#include <optional>
#include <string>

#include "core/shared.h"

// The three pieces of sharing a picture of the screen. A share's title, such as "Game Over",
// follows the game's name in the file's name and in the e-mail.

namespace quillomar {

// Whether a screen offers its Facebook button.
bool FacebookInUse(const Shared& shared);

// Saves the screen in the documents directory, over an earlier picture of that title, and adds it
// to the album. Nothing if it could not be saved, so that no older picture goes out in its stead.
std::optional<Path> CaptureScreen(platform::Engine& engine, const std::string& title);

// Opens the mail composer. `note` is HTML.
void MailPicture(platform::Engine& engine, const Path& picture, const std::string& title,
                 const std::string& note = "");

struct FacebookPost {
  // Goes to the player's feed ahead of the picture, unless it is empty.
  platform::FormFields story;
  // A failed log-in is always reported.
  bool reports_failed_post = true;
};

// Logs in and posts. It carries on, and shows its errors, after the screen has been left.
void PostPicture(Shared& shared, const Path& picture, FacebookPost post = {});

}  // namespace quillomar
