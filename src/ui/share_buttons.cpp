/*
 * Carries a share from the tap to the sending. OnTap plays a sound, hides the two buttons and
 * starts a short wait, after which Share asks for the content, poses the frame, captures the
 * screen and undoes the pose. The buttons live in the frame, which places them at each layout.
 */
#include "ui/share_buttons.h"

namespace quillomar {
namespace {

constexpr double kCaptureDelayMs = 100;

// `side` is -1 or 1: about the middle of the bottom line, or in landscape of the left edge.
Place BesideTheMiddle(int side) {
  return [side](const Screen& screen) {
    // With a btnSize of 140 each centre is 100 from the middle, so the two stand 200 apart with a
    // gap of 60.
    const double shift = side * screen.btnSize / 1.4;
    return screen.portrait() ? BottomCentre(screen) + Vec2{shift, 0}
                             : Vec2{BottomLeft(screen).x, screen.centre().y + shift};
  };
}

}  // namespace

ShareButtons::ShareButtons(Shared& shared, Scope& scope, ScreenFrame& frame, Pulse::Motion motion,
                           std::function<ShareContent()> content)
    : shared_(shared), scope_(scope), frame_(frame), content_(std::move(content)) {
  const auto add = [&](const char* picture, int side, Way way) {
    const auto tapped = [this, way] { OnTap(way); };
    return frame.AddButton(picture, BesideTheMiddle(side), tapped, motion);
  };
  picFacebook = add("btnfacebook.png", 1, Way::kFacebook);
  picEmail = add("btnEmail.png", -1, Way::kMail);
  Hide();
}

void ShareButtons::Show() {
  picFacebook->Show(FacebookInUse(shared_));
  picEmail->Show();
}

void ShareButtons::Hide() {
  picFacebook->Hide();
  picEmail->Hide();
}

void ShareButtons::OnTap(Way way) {
  const Sounds& sounds = shared_.sounds;
  shared_.engine.audio.Play(channel::kShare,
                            way == Way::kMail ? sounds.Snd_whoosh : sounds.Snd_camera);
  // The buttons stay hidden from here until Share has taken the picture.
  Hide();
  scope_.After(kCaptureDelayMs, [this, way] { Share(way); });
}

void ShareButtons::Share(Way way) {
  const ShareContent content = content_();
  frame_.PoseForPicture(true);
  const auto picture = CaptureScreen(shared_.engine, content.picture_title);
  frame_.PoseForPicture(false);
  // This stands before the early return, so that the buttons come back even if the capture failed.
  Show();
  if (!picture) return;
  if (way == Way::kMail) {
    MailPicture(shared_.engine, *picture, content.mail_title, content.mail_note);
  } else {
    PostPicture(shared_, *picture, content.facebook);
  }
}

}  // namespace quillomar
