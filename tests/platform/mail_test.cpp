/*
 * Composes messages into draft files and checks what lands on disk, then how a draft is handed to
 * the desktop. Entity splits a draft at its first empty line into head and body, Parts() does the
 * same with each part of a multipart body, and FromBase64 turns a part back into bytes to compare
 * with what went in. The fixture writes the picture before a test runs, because the message names
 * it only by its path.
 */
#include "platform/native/mail.h"

#include <gmock/gmock.h>

#include <regex>

#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using testing::HasSubstr;

std::string FromBase64(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    // Skips line breaks and the "=" padding.
    if (digits.find(c) == std::string::npos) continue;
    bits = bits << 6 | digits.find(c);
    count += 6;
    // Gives out a byte as soon as eight bits are there. For "Zg==" the digits 25 and 32 make 12
    // bits, 1632; shifted right by 4 that is 102, "f", and the 4 bits left over are never given
    // out.
    if (count >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

// A message or one of its parts, read without the library that wrote it.
struct Entity {
  // The head keeps the line break of its last header, so a check may include it. A header folded
  // over several lines is joined into one, and the text must hold an empty line.
  explicit Entity(const std::string& text)
      : head(std::regex_replace(text.substr(0, text.find("\r\n\r\n") + 2),
                                std::regex("\r\n([ \t])"), "$1")),
        body(text.substr(text.find("\r\n\r\n") + 4)) {}

  std::vector<Entity> Parts() const {
    std::smatch match;
    std::regex_search(head, match, std::regex("multipart/mixed;\\s*boundary=\"(.*)\""));
    const std::string boundary = "--" + match[1].str() + "\r\n";
    const std::string inside = body.substr(0, body.find("--" + match[1].str() + "--"));
    std::vector<Entity> parts;
    for (size_t at = inside.find(boundary); at != std::string::npos;) {
      const size_t start = at + boundary.size();
      at = inside.find(boundary, start);
      // After the last boundary at is npos, so the count is far too large and substr stops at the
      // end of inside.
      parts.emplace_back(inside.substr(start, at - start));
    }
    return parts;
  }

  std::string head;
  std::string body;
};

class MailTest : public testing::Test {
 protected:
  MailTest() { WriteFile(message_.picture, picture_); }

  quillomar::TemporaryDirectory directory_;
  // The length of 5 is given because the literal holds a zero byte, at which the string would
  // otherwise end. Zero bytes and line breaks are what handling the picture as text would spoil.
  const std::string picture_ = std::string("\xff\xd8\0\r\n", 5) + std::string(300, '\n');
  MailMessage message_{"Game -  Over", "<html><body>Zoë<br></body></html>",
                       directory_ / "Game -  Over.jpg"};
};

TEST_F(MailTest, TheDraftHoldsTheSubjectTheBodyAndThePicture) {
  Mail mail(directory_ / "drafts", false);
  ASSERT_TRUE(mail.Compose(message_));

  const Entity draft(ReadFile(mail.last_draft().value()).value());
  EXPECT_THAT(draft.head, HasSubstr("Subject: Game -  Over\r\n"));
  const std::vector<Entity> parts = draft.Parts();
  ASSERT_EQ(parts.size(), 2);
  EXPECT_THAT(parts[0].head, HasSubstr("text/html; charset=utf-8"));
  EXPECT_EQ(FromBase64(parts[0].body), message_.html_body);
  EXPECT_THAT(parts[1].head, HasSubstr("image/jpeg"));
  EXPECT_THAT(parts[1].head, HasSubstr("attachment; filename=\"Game -  Over.jpg\""));
  EXPECT_EQ(FromBase64(parts[1].body), picture_);
}

TEST_F(MailTest, ASubjectForgesNeitherAHeaderNorAPath) {
  Mail mail(directory_ / "drafts", false);
  message_.subject = "/../../x\r\nBcc: someone@example.invalid";
  ASSERT_TRUE(mail.Compose(message_));
  EXPECT_EQ(mail.last_draft()->parent_path(), directory_ / "drafts");
  EXPECT_THAT(ReadFile(*mail.last_draft()).value(), testing::Not(HasSubstr("\nBcc")));
}

TEST_F(MailTest, HandsTheDraftToXdgOpenAsOneArgument) {
  // This xdg-open writes each argument and a "|" to a log beside itself, so a path split at its
  // blanks would leave more than one "|".
  WriteFile(directory_ / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.log\"\n");
  std::filesystem::permissions(directory_ / "xdg-open", std::filesystem::perms::owner_all);
  const std::string search_path = getenv("PATH");
  // With only the test's directory on the path, no installed xdg-open can be found in its place.
  // The script still works, as printf is built into the shell.
  setenv("PATH", directory_.path().c_str(), 1);
  Mail mail(directory_ / "odd $(name); here", true);
  EXPECT_TRUE(mail.Compose(message_));
  setenv("PATH", search_path.c_str(), 1);

  EXPECT_TRUE(quillomar::WaitUntil([&] {
    return ReadFile(directory_ / "xdg-open.log") == mail.last_draft().value().string() + "|";
  }));
}

}  // namespace
}  // namespace platform
