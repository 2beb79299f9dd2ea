/*
 * Saves a picture of the screen and sends it by mail or to Facebook. The path from CaptureScreen
 * is what MailPicture and PostPicture take. PostPicture logs in first, and the answer to that
 * starts SendPosts. The callbacks own their copies of the picture's path and the post, but refer
 * to the engine, which has to outlive them.
 */
#include "ui/share.h"

#include <fmt/core.h>

namespace quillomar {
namespace {

using platform::Engine;
using platform::FacebookEvent;

// The result is also used as a file name, so a title must not contain a path separator.
std::string FullTitle(const std::string& title) { return "Quillomar -  " + title; }

// The album keeps every picture, so a name that is taken there gets a number.
void AddToAlbum(const Path& album, const Path& picture) {
  Path copy = album / picture.filename();
  // The first copy keeps the plain name, so numbers start at 2: if "a.jpg" and "a (2).jpg" exist,
  // the copy becomes "a (3).jpg".
  for (int number = 2; platform::FileExists(copy); ++number) {
    copy = album / fmt::format("{} ({}).jpg", picture.stem().string(), number);
  }
  // If the picture cannot be read back, the album gets nothing, yet CaptureScreen still returns
  // the path.
  if (const auto bytes = platform::ReadFile(picture)) platform::WriteFile(copy, *bytes);
}

void ReportError(Engine& engine, const FacebookEvent& event) {
  if (event.is_error) engine.alerts.Show(engine.scope, {"ERROR", event.response});
}

void SendPosts(Engine& engine, const Path& picture, const FacebookPost& post) {
  // The flag is copied because `post` may be gone when an answer comes. Both requests use this
  // handler, so two failures show two alerts.
  const auto answered = [&engine, report = post.reports_failed_post](const FacebookEvent& event) {
    if (report) ReportError(engine, event);
  };
  if (!post.story.empty()) engine.facebook.Post(engine.scope, "me/feed", post.story, {}, answered);
  const platform::DeviceInfo& device = engine.device;
  const std::string message =
      fmt::format("Quillomar facebook post... from : {} - {} running on {} - {}", device.model,
                  device.architecture, device.platform_name, device.platform_version);
  engine.facebook.Post(engine.scope, "me/photos", {{"message", message}},
                       platform::FormFile{"source", picture}, answered);
}

}  // namespace

bool FacebookInUse(const Shared& shared) {
  return shared.settings.UseFaceBook && shared.switches.SocialSupport;
}

std::optional<Path> CaptureScreen(Engine& engine, const std::string& title) {
  Path picture = engine.directories.documents / (FullTitle(title) + ".jpg");
  if (!engine.SaveScreen(picture)) return std::nullopt;
  AddToAlbum(engine.directories.album, picture);
  return picture;
}

void MailPicture(Engine& engine, const Path& picture, const std::string& title,
                 const std::string& note) {
  const std::string subject = FullTitle(title);
  const std::string body = fmt::format("<html><body>{}<br>{}<br><br>{}<br></body></html>",
                                       FormatTime(engine.calendar(), "%c"), subject, note);
  engine.mail.Compose({subject, body, picture});
}

void PostPicture(Shared& shared, const Path& picture, FacebookPost post) {
  Engine& engine = shared.engine;
  engine.facebook.LogIn(engine.scope, shared.services.fbAppID, {"publish_actions"},
                        [&engine, picture, post = std::move(post)](const FacebookEvent& event) {
                          ReportError(engine, event);
                          // ReportError does nothing after a successful log-in, so an answer leads
                          // either to an alert or to the posts.
                          if (!event.is_error) SendPosts(engine, picture, post);
                        });
}

}  // namespace quillomar
