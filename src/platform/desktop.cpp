/*
 * Drives the engine from SDL's events and the clock. Each pass of the loop first empties SDL's
 * queue, turning what it finds into input for the engine or a change of its state, and then runs
 * the frames that the pacer says are due. Pointer positions become content coordinates on the way.
 * While the engine is suspended no frame runs, and the pump's wait for an event takes the place of
 * the pacer's sleep.
 */
#include "platform/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/engine.h"
#include "platform/loop/pacer.h"

namespace platform {
namespace {

// While minimised the loop sleeps on the event queue, waking this often to notice a signal.
constexpr int kSuspendedWaitMs = 250;

std::string NameOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_a:
      return (key.mod & KMOD_CTRL) != 0 ? "selectAll" : "a";
    default:
      std::string name = SDL_GetKeyName(key.sym);
      // std::tolower is undefined for negative values, which bytes beyond ASCII are where char is
      // signed, hence the cast. "Left Shift" becomes "left shift".
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return name;
  }
}

bool IsPaste(const SDL_Keysym& key) {
  return (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0) ||
         (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

std::string ClipboardText() {
  // SDL hands over memory that the caller must give back, so the text is copied first.
  char* text = SDL_GetClipboardText();
  std::string copy = text;
  SDL_free(text);
  return copy;
}

// Turns SDL's events into the engine's.
class EventPump {
 public:
  explicit EventPump(Engine& engine) : engine_(engine), landscape_(engine.stage.landscape()) {}

  void Pump() {
    SDL_Event event;
    // The wait takes its event off the queue, so that one is handled here and the rest are drained
    // below. A wait that runs out yields no event to handle.
    if (engine_.suspended() && SDL_WaitEventTimeout(&event, kSuspendedWaitMs) != 0) Handle(event);
    while (SDL_PollEvent(&event) != 0) Handle(event);
  }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return engine_.RequestExit();
      case SDL_WINDOWEVENT:
        return OnWindow(event.window);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return Queue(
            Touch{event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::kBegan : TouchPhase::kEnded,
                  MouseAt(event.button.x, event.button.y)});
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return;
        return Queue(Touch{TouchPhase::kMoved, MouseAt(event.motion.x, event.motion.y)});
      case SDL_MOUSEWHEEL:
        return Queue(Wheel{MouseAt(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
      case SDL_FINGERDOWN:
        return OnFinger(TouchPhase::kBegan, event.tfinger);
      case SDL_FINGERMOTION:
        return OnFinger(TouchPhase::kMoved, event.tfinger);
      case SDL_FINGERUP:
        return OnFinger(TouchPhase::kEnded, event.tfinger);
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return OnKey(event.key);
      case SDL_TEXTINPUT:
        return Queue(TypedText{event.text.text});
      default:
        return;
    }
  }

  void OnWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        return engine_.SetSuspended(true);
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        return engine_.SetSuspended(false);
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Only a change of orientation is passed on: going from 600 by 800 to 800 by 600 queues
        // one event, going on to 900 by 600 none. A square counts as portrait.
        if (landscape_ == (event.data1 > event.data2)) return;
        landscape_ = !landscape_;
        return Queue(landscape_ ? Orientation::kLandscapeLeft : Orientation::kPortrait);
      default:
        return;
    }
  }

  void OnFinger(TouchPhase phase, const SDL_TouchFingerEvent& finger) {
    // A touchpad reports fingers too, but it moves the mouse.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL gives finger positions as shares of the window from 0 to 1. The mask and the added 1
    // keep the number positive and within an int, so finger 0 is touch 1.
    Queue(Touch{phase, engine_.window.ToContent(engine_.stage, {finger.x, finger.y}),
                1 + static_cast<int>(finger.fingerId & 0xFFFFFF)});
  }

  void OnKey(const SDL_KeyboardEvent& event) {
    if (event.type == SDL_KEYDOWN && IsPaste(event.keysym))
      return Queue(TypedText{ClipboardText()});
    const KeyPhase down = event.repeat != 0 ? KeyPhase::kRepeat : KeyPhase::kDown;
    Queue(Key{NameOf(event.keysym), event.type == SDL_KEYUP ? KeyPhase::kUp : down});
  }

  Vec2 MouseAt(int x, int y) const {
    // Brings the mouse to the same range as a finger: an x of 200 in a window 800 wide is 0.25.
    const Vec2 window = engine_.window.size();
    return engine_.window.ToContent(engine_.stage, {x / window.x, y / window.y});
  }

  void Queue(InputEvent event) { engine_.input.Queue(std::move(event)); }

  Engine& engine_;
  bool landscape_;
};

}  // namespace

void RunOnDesktop(Engine& engine) {
  EventPump pump(engine);
  Pacer pacer(engine.loop.frame_rate(), Pacer::Clock::now());
  while (!engine.exit_requested()) {
    pump.Pump();
    if (engine.suspended()) continue;
    const int frames = pacer.TakeDueFrames(Pacer::Clock::now());
    // Several frames may be due after a slow pass; all are run, but the stage is presented once,
    // as the last one left it.
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    if (frames > 0) engine.window.Present(engine.stage);
    std::this_thread::sleep_until(pacer.next_frame());
  }
}

}  // namespace platform
