#pragma once

#include <string>

#include "core/shared.h"
#include "platform/display/particles.h"
#include "screens/help/help_messages.h"
#include "ui/screen_frame.h"

namespace quillomar {

// What the help screen and the lobby have in common: the frame, six pictures of the game to leaf
// through, captions that change on the beat of the pulse, a ring of arrows that closes in on what
// each caption explains, and the way home. The scene lays the frame out once it has added its own.
class HelpBook {
 public:
  HelpBook(platform::Scene& scene, Shared& shared);
  HelpBook(const HelpBook&) = delete;
  HelpBook& operator=(const HelpBook&) = delete;

  ScreenFrame& frame() { return frame_; }
  // The captions stay hidden for good; a page shows once the player turns to it.
  void HideCaptionsAndFirstPage();

  void Enter(const std::string& heading) { frame_.Enter(heading); }
  void Exit();

 private:
  void AddButtons(Scope& scope);
  void AddPointer(Scope& scope);
  void TurnPages(int pages);
  void ShowPage();
  void ShowCaption();
  void MovePointer();
  void LayOut();

  Shared& shared_;
  ScreenFrame frame_;
  HelpPosition position_;
  CaptionBeat beat_;

  Handle<Image> page_;
  // The caption and the plate that keeps it readable over the page.
  Handle<Group> caption_group_;
  Handle<Rectangle> plate_;
  Handle<BitmapText> caption_;
  Handle<Group> EmitterGroup;
  Handle<platform::Emitter> emitter_;
  bool pointing_ = false;
};

}  // namespace quillomar
