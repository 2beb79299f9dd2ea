/*
 * Gives tests a headless engine that moves on only as they run its frames, with helpers that add
 * boxes, pass time and send input.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/display/shapes.h"
#include "platform/engine.h"
#include "support/temporary_directory.h"

namespace platform {

// An empty engine with no window, 640 by 960 at 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  Group& layer() const { return engine_.stage.scene_layer(); }

  Handle<Rectangle> AddBox(const Rect& rect, const Fill& fill = {kWhite}) const {
    const auto box = layer().Add<Rectangle>(Vec2{}, fill);
    box->Place(rect);
    return box;
  }

  void Wait(double ms) {
    for (int64_t left = engine_.loop.FramesIn(ms); left > 0; --left) engine_.RunFrame();
  }
  void Send(const std::vector<InputEvent>& events) {
    // Queues everything before the one frame, so that the events are handled together.
    for (const InputEvent& event : events) engine_.input.Queue(event);
    engine_.RunFrame();
  }
  void Tap(Vec2 at) { Send({Touch{TouchPhase::kBegan, at}, Touch{TouchPhase::kEnded, at}}); }

  quillomar::TemporaryDirectory home_;
  // Uses home_ and must be declared after it. scope_ in turn needs the engine's loop, and goes
  // before the engine on destruction.
  Engine engine_{{.directories = DirectoriesUnder(home_.path(), QUILLOMAR_BUILD_DIR "/resources"),
                  .device = HostDevice(640, 960),
                  .headless = true}};
  Scope scope_{engine_.loop};
};

}  // namespace platform
