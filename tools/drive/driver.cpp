/*
 * Turns each call into queued input followed by a frame, or runs frames for a stretch of the
 * application's clock. Press, Move and Release share finger_, which holds the latest point while
 * the finger is down, so they must come in that order. Sounds gather in sounds_ as they start,
 * until Dump hands them over.
 */
#include "drive/driver.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

namespace quillomar {

using platform::KeyPhase;
using platform::Touch;
using platform::TouchPhase;

Driver::Driver(const LaunchOptions& options)
    : application_(options, [this](platform::Engine& engine) {
        // The listener writes to sounds_, which is declared before application_ and is therefore
        // built before it and destroyed after it.
        engine.scope.Listen(engine.audio.started, [this](int channel, const std::string& file) {
          sounds_.push_back({channel, file});
        });
      }) {}

void Driver::Wait(double ms) {
  const int64_t frames = engine().loop.FramesIn(ms);
  // Stops early once exit is requested, so fewer frames than asked for may run.
  for (int64_t i = 0; i < frames && !engine().exit_requested(); ++i) engine().RunFrame();
}

void Driver::Settle() {
  using namespace std::chrono_literals;
  // Measured on the real clock, since replies arrive in real time while no frame runs here. When
  // the time is up it returns without an error, even with requests outstanding.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (engine().http.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    engine().http.Deliver();
  }
}

void Driver::Tap(Vec2 point) {
  // A tap takes over a finger that Press left down, so a Release after it throws.
  finger_.reset();
  Send({Touch{TouchPhase::kBegan, point}, Touch{TouchPhase::kEnded, point}});
}

void Driver::Tap(const std::string& image) {
  // The dump needs a name of its own: picture points into its list of objects and would dangle if
  // the dump were a temporary.
  const ScreenDump screen = DescribeScreen(engine());
  const ShownObject* picture = screen.FindImage(image);
  if (picture == nullptr) throw std::runtime_error("no picture " + image + " is shown");
  Tap(picture->centre);
}

void Driver::Press(Vec2 point) {
  if (finger_) throw std::runtime_error("the finger is already down");
  finger_ = point;
  Send({Touch{TouchPhase::kBegan, point}});
}

void Driver::Move(Vec2 point) {
  if (!finger_) throw std::runtime_error("no finger is down");
  finger_ = point;
  Send({Touch{TouchPhase::kMoved, point}});
}

void Driver::Release() {
  if (!finger_) throw std::runtime_error("no finger is down");
  // Lifts where the last Press or Move left the finger. The point is copied before finger_ is
  // cleared.
  const Touch lift{TouchPhase::kEnded, *finger_};
  finger_.reset();
  Send({lift});
}

void Driver::Wheel(Vec2 point, double notches) { Send({platform::Wheel{point, notches}}); }

void Driver::Type(const std::string& text) {
  const auto field = engine().keyboard.current_field();
  if (!field) throw std::runtime_error("no text field is open");
  if (!engine().alerts.open().empty()) throw std::runtime_error("an alert is in the way");
  engine().keyboard.Focus(field);
  // Selecting everything first makes the typed text take the place of the old. All three events
  // are handled in the same frame.
  Send({platform::Key{"selectAll"}, platform::TypedText{text}, platform::Key{"enter"}});
}

void Driver::Answer(const std::string& label) {
  const std::optional<Vec2> button = engine().alerts.FindButton(label);
  if (!button) throw std::runtime_error("no alert in front has the button " + label);
  Tap(*button);
}

void Driver::Key(const std::string& name) {
  Send({platform::Key{name, KeyPhase::kDown}, platform::Key{name, KeyPhase::kUp}});
}

void Driver::Turn(platform::Orientation orientation) { Send({orientation}); }

void Driver::SetSuspended(bool suspended) {
  engine().SetSuspended(suspended);
  engine().RunFrame();
}

void Driver::GoTo(const std::string& scene) {
  platform::SceneManager& scenes = engine().scenes;
  if (!scenes.Has(scene)) throw std::runtime_error("there is no scene " + scene);
  // Completes a change that may already be under way before starting the new one, which is then
  // completed too, so the caller does not have to run frames for it.
  scenes.FinishChange();
  scenes.GoTo(scene);
  scenes.FinishChange();
}

void Driver::Shot(const Path& file) {
  if (!engine().SaveScreen(file)) throw std::runtime_error("cannot save " + file.string());
}

ScreenDump Driver::Dump() {
  ScreenDump dump = DescribeScreen(engine());
  // Empties the list as it is handed over, so each dump tells only of the sounds started since the
  // one before.
  dump.sounds = std::exchange(sounds_, {});
  return dump;
}

void Driver::Send(const std::vector<platform::InputEvent>& events) {
  for (const platform::InputEvent& event : events) engine().input.Queue(event);
  engine().RunFrame();
}

}  // namespace quillomar
