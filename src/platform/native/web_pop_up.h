#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/display/image.h"
#include "platform/loop/scope.h"
#include "platform/native/web_process.h"

namespace platform {

// A web page in a rectangle over the scene, which the player can scroll and follow links in. It
// takes all input inside that rectangle. There is one at a time.
class WebPopUp {
 public:
  // Hears of the first page and of every link that is followed, and again if one of them fails.
  using Listener = std::function<void(bool is_error)>;

  // `helper` is started for the first page. If it is empty, no page is ever loaded and the pop-up
  // is a blank panel. `pixels_per_unit` tells how sharp a page has to be.
  WebPopUp(Stage& stage, Path helper, std::function<double()> pixels_per_unit);

  // Replaces the open pop-up, and closes by itself when `scope` ends. One that is too small to
  // read loads nothing.
  void Show(const Scope& scope, std::string address, const Rect& frame, Listener listener = {});
  void Close();

  // What the open pop-up was opened on.
  const std::optional<std::string>& address() const { return address_; }

 private:
  struct Drag {
    int finger;
    Vec2 start;
    Vec2 last;
    bool scrolls = false;
  };

  void Load();
  void Update();
  void ShowPicture(Bitmap picture);
  void ShowNotice(const std::string& text);
  void OnTouch(const Touch& touch);
  void Scroll(Vec2 point, Vec2 distance);
  Vec2 ToPixels(Vec2 point) const { return (point - frame_.origin()) * density_; }

  Stage& stage_;
  Path helper_;
  std::function<double()> pixels_per_unit_;
  std::optional<WebProcess> process_;

  // Of the open pop-up.
  std::optional<std::string> address_;
  Rect frame_;
  double density_ = 1;
  Lifetime owner_;
  Listener listener_;
  std::optional<Drag> drag_;
  Handle<Group> view_;
  Handle<Node> content_;
  Scope scope_;
};

}  // namespace platform
