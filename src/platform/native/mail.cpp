/*
 * Turns a message into a MIME draft on disk and hands that file to xdg-open. Compose reads the
 * picture first, so that nothing is written without it, then DraftText builds the mail in memory
 * and DraftName gives the file its name. The draft is remembered once written, even if no program
 * can then be started.
 */
#include "platform/native/mail.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/log.h"
#include "platform/native/launch.h"

namespace platform {
namespace {

constexpr size_t kMaxNameLength = 100;

// Drops this reference when the owner goes out of scope. GMime's containers take references of
// their own, so what was added to a draft lives on inside it.
template <class Object>
auto Own(Object* object) {
  return std::unique_ptr<Object, void (*)(gpointer)>(object, g_object_unref);
}

void AddPart(GMimeMultipart* parts, GMimePart* part, const std::string& bytes) {
  const auto stream = Own(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  const auto content =
      Own(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part, content.get());
  // The content is held as raw bytes and encoded only when the mail is written out. Base64 carries
  // the JPEG, and HTML with lines of any length, unchanged.
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  g_mime_multipart_add(parts, GMIME_OBJECT(part));
}

std::string DraftText(const MailMessage& message, const std::string& picture) {
  static std::once_flag initialised;
  // GMime must be initialised before any other call to it, and call_once keeps that to a single
  // time even with several threads.
  std::call_once(initialised, g_mime_init);

  const auto parts = Own(g_mime_multipart_new_with_subtype("mixed"));
  const auto body = Own(g_mime_part_new_with_type("text", "html"));
  g_mime_object_set_content_type_parameter(GMIME_OBJECT(body.get()), "charset", "utf-8");
  AddPart(parts.get(), body.get(), message.html_body);
  const auto attachment = Own(g_mime_part_new_with_type("image", "jpeg"));
  // Only the file's name goes into the mail, not its directory.
  g_mime_part_set_filename(attachment.get(), message.picture.filename().c_str());
  AddPart(parts.get(), attachment.get(), picture);

  // A line break in the subject would begin another header.
  std::string subject = message.subject;
  std::ranges::replace_if(
      subject, [](char c) { return g_ascii_iscntrl(c); }, ' ');
  const auto draft = Own(g_mime_message_new(TRUE));
  g_mime_message_set_subject(draft.get(), subject.c_str(), "utf-8");
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(draft.get(), now);
  g_date_time_unref(now);
  // Makes mail programs open the file for sending, and not as mail that was received.
  g_mime_object_set_header(GMIME_OBJECT(draft.get()), "X-Unsent", "1", nullptr);
  g_mime_message_set_mime_part(draft.get(), GMIME_OBJECT(parts.get()));

  GMimeFormatOptions* format = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
  char* written = g_mime_object_to_string(GMIME_OBJECT(draft.get()), format);
  // Copies the text, since GLib's buffer is freed next.
  std::string text = written;
  g_free(written);
  g_mime_format_options_free(format);
  return text;
}

// The subject's words with hyphens between them.
std::string DraftName(const std::string& subject) {
  std::string name = "draft-";
  // "Hello, World!" becomes "draft-Hello-World-.eml": a run of other characters yields one hyphen.
  // Bytes outside ASCII count as such, and no path separator gets through. The prefix also means
  // that back() always has a character to look at.
  for (const char c : subject.substr(0, kMaxNameLength)) {
    if (g_ascii_isalnum(c)) {
      name += c;
    } else if (name.back() != '-') {
      name += '-';
    }
  }
  return name + ".eml";
}

}  // namespace

bool Mail::Compose(const MailMessage& message) {
  const auto picture = ReadFile(message.picture);
  if (!picture) {
    Warn("cannot attach {}", message.picture.string());
    return false;
  }
  // In full, so that xdg-open cannot take it for an option.
  const Path draft = std::filesystem::absolute(directory_ / DraftName(message.subject));
  if (!WriteFile(draft, DraftText(message, *picture))) return false;
  last_draft_ = draft;
  // With opening switched off, a written draft is already a success.
  if (!opens_drafts_ || Launch({"xdg-open", draft})) return true;
  Warn("cannot run xdg-open; the draft is {}", draft.string());
  return false;
}

}  // namespace platform
