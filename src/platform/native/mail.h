#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/storage/files.h"

namespace platform {

struct MailMessage {
  std::string subject;
  std::string html_body;
  Path picture;  // A JPEG file to attach.
};

// The desktop's mail composer: a message is saved as an .eml draft with no recipient, and handed
// to the user's mail program.
class Mail {
 public:
  // Drafts go in `directory`. Unless `opens_drafts`, no program is started.
  Mail(Path directory, bool opens_drafts)
      : directory_(std::move(directory)), opens_drafts_(opens_drafts) {}

  // A draft replaces an earlier one with the same subject. False, with a warning, if it could not
  // be written or handed over.
  bool Compose(const MailMessage& message);

  const std::optional<Path>& last_draft() const { return last_draft_; }

 private:
  Path directory_;
  bool opens_drafts_;
  std::optional<Path> last_draft_;
};

}  // namespace platform
