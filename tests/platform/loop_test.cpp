/*
 * Drives a loop at 60 frames a second by hand, so time passes in steps of a sixtieth of a second
 * and no test has to sleep. The tests cover the order of work within a frame, timers, scopes that
 * end, signals destroyed in use and paused transitions. The last one gives the pacer made-up clock
 * readings and counts the frames it finds due.
 */
#include "platform/loop/loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/pacer.h"
#include "platform/loop/pausable_group.h"
#include "platform/loop/scope.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class LoopTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) loop_.RunFrame();
  }

  Loop loop_{60};
  Scope scope_{loop_};
};

TEST_F(LoopTest, AFrameRunsItsStationsInOrder) {
  std::string order;
  // Registered in another order than the expected one, so the result comes from the stations and
  // not from who came first.
  scope_.EachFrame([&] { order += "listener "; });
  scope_.EachFrame([&] { order += "physics "; }, Phase::kPhysics);
  scope_.Transition(
      1, [](double) { return true; }, [&] { order += "transition "; });
  scope_.After(1, [&] { order += "timer "; });
  scope_.EachFrame([&] { order += "completion "; }, Phase::kCompletions);
  scope_.EachFrame([&] { order += "input "; }, Phase::kInput);
  Run(1);
  EXPECT_EQ(order, "input completion timer transition physics listener ");
}

TEST_F(LoopTest, RepeatingTimersDoNotDriftAndStopAfterTheirCount) {
  std::vector<int64_t> frames;
  scope_.Every(
      25, [&] { frames.push_back(loop_.frame()); }, 4);
  scope_.Every(
      25, [] { ADD_FAILURE(); }, 0);
  // The rings are due at 25, 50, 75 and 100 ms, which is 1.5, 3, 4.5 and 6 frames, rounded up to
  // 2, 3, 5 and 6. Counting each period from the frame of the last ring would give 2, 4, 6 and 8.
  Run(20);
  EXPECT_THAT(frames, ElementsAre(2, 3, 5, 6));
}

TEST_F(LoopTest, NothingRunsAfterItsScopeHasEndedEvenInTheSameDispatch) {
  Scope doomed(loop_);
  Signal<void()> signal;
  int calls = 0;
  const auto count = [&] { ++calls; };
  // Due in the same frame as the doomed timer and registered before it, so the scope ends while
  // its own work for that frame is still to come.
  scope_.After(1, [&] { doomed.End(); });
  doomed.After(1, count);
  doomed.EachFrame(count);
  doomed.Transition(1, [&](double) { return ++calls > 0; });
  doomed.Listen(signal, count);
  const auto completion = doomed.Guard(count);
  Run(1);
  doomed.After(1, count);
  Run(2);
  signal.Emit();
  completion();
  EXPECT_EQ(calls, 0);
}

TEST_F(LoopTest, AListenerCanCancelItselfAndDestroyItsSignal) {
  auto signal = std::make_unique<Signal<void()>>();
  Task task;
  int calls = 0;
  task = scope_.Listen(*signal, [&] {
    task.Cancel();
    signal.reset();
    // Uses a captured reference after both the task and the signal are gone, so the running
    // callback has to be kept alive until it returns.
    ++calls;
  });
  signal->Emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(task.alive());
}

TEST_F(LoopTest, PausingHoldsOnlyTheTransitionsThatExist) {
  PausableGroup group;
  double early = 0;
  double late = 0;
  group.Add(scope_.Transition(1000, [&](double t) { return (early = t) > 0; }));
  Run(15);
  group.SetPaused(true);
  group.Add(scope_.Transition(1000, [&](double t) { return (late = t) > 0; }));
  // Early stands still at 15 of its 60 frames, 0.25, while late joined the group after the pause
  // and runs 30 frames to 0.5. The 45 frames after the pause bring early to exactly 1.
  Run(30);
  EXPECT_EQ(early, 0.25);
  EXPECT_EQ(late, 0.5);
  group.SetPaused(false);
  Run(45);
  EXPECT_EQ(early, 1);
}

TEST(PacerTest, ASlowMachineRunsAsManyFramesAsAFastOne) {
  using std::chrono::milliseconds;
  const auto frames_in_six_seconds = [](int ms_per_draw) {
    Pacer pacer(60, {});
    int frames = 0;
    for (int ms = 0; ms <= 6000; ms += ms_per_draw) {
      frames += pacer.TakeDueFrames(Pacer::Clock::time_point(milliseconds(ms)));
    }
    return frames;
  };
  // Six seconds hold 360 frame intervals, and the first reading at 0 ms already yields a frame,
  // hence 361. At 60 ms per draw, 3.6 frames fall due between readings and are made up for.
  EXPECT_EQ(frames_in_six_seconds(2), 361);
  EXPECT_EQ(frames_in_six_seconds(60), 361);
  // A stall is not made up for.
  EXPECT_EQ(frames_in_six_seconds(6000), 1 + Pacer::kMaxCatchUp);
}

}  // namespace
}  // namespace platform
