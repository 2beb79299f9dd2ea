// The figures of the real window, on a display of its own that is 640 by 960 pixels inside.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <thread>

#include "platform/storage/files.h"
#include "support/temporary_directory.h"
#include "support/virtual_display.h"

namespace quillomar {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

class Desk {
 public:
  Desk() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);
  }

  // A screen's name, if given, goes before the game's options.
  Process Start(const char* program, const std::string& screen = {}) const {
    std::vector<std::string> command{platform::ExecutableDirectory() / program};
    if (!screen.empty()) command.push_back(screen);
    command.insert(command.end(), {"--home", home_.path()});
    return Process(command);
  }

  // The median of several, since the first also fills the caches.
  double LaunchMs(const char* program) const {
    std::array<double, 7> times{};
    for (double& time : times) {
      const auto start = Clock::now();
      const Process running = Start(program);
      running.ReadLine();
      time = Milliseconds(Clock::now() - start).count();
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
  }

  // Those that follow the first frame.
  std::vector<double> Figures(const char* program, int count) const {
    const Process running = Start(program);
    running.ReadLine();
    std::vector<double> figures(count);
    for (double& figure : figures) figure = std::stod(running.ReadLine());
    return figures;
  }

 private:
  VirtualDisplay display_;
  TemporaryDirectory home_;
};

void Compare(benchmark::State& state, const std::string& name, double figure, double floor) {
  state.counters[name] = figure;
  state.counters[name + "_floor"] = floor;
  state.counters[name + "_ratio"] = figure / floor;
}

// Within twice its floor.
void WindowLaunch(benchmark::State& state) {
  const Desk desk;
  for ([[maybe_unused]] auto iteration : state) {
    Compare(state, "ms", desk.LaunchMs("bench-game"), desk.LaunchMs("bench-floor"));
  }
}

// A frame within 1.5 times its floor, the peak within 1.75 times, and the memory after 100 levels
// within 1.05 times that after 5.
void WindowPlay(benchmark::State& state) {
  const Desk desk;
  for ([[maybe_unused]] auto iteration : state) {
    const std::vector<double> floor = desk.Figures("bench-floor", 2);
    const std::vector<double> game = desk.Figures("bench-game", 4);
    Compare(state, "frame_ms", game[0], floor[0]);
    Compare(state, "peak_mb", game[1], floor[1]);
    Compare(state, "late_mb", game[3], game[2]);
  }
}

// All of its threads together.
double ProcessorMs(const Process& process) {
  clockid_t clock = 0;
  timespec used{};
  clock_getcpuclockid(process.id(), &clock);
  clock_gettime(clock, &used);
  return 1e3 * used.tv_sec + used.tv_nsec / 1e6;
}

// How many cores a program uses, in a steady state that it tells of with a line.
double CoresUsed(const Process& process) {
  constexpr std::chrono::seconds kWatched{5};
  process.ReadLine();
  const double before = ProcessorMs(process);
  std::this_thread::sleep_for(kWatched);
  return (ProcessorMs(process) - before) / Milliseconds(kWatched).count();
}

// At most 1% of a core.
void WindowMinimised(benchmark::State& state) {
  constexpr std::chrono::seconds kWatched{10};
  const Desk desk;
  const Process game = desk.Start("quillomar");
  Process({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Quillomar$", "sleep", "2",
           "windowunmap", "sleep", "1"})
      .Wait();
  for ([[maybe_unused]] auto iteration : state) {
    const double before = ProcessorMs(game);
    std::this_thread::sleep_for(kWatched);
    state.counters["percent_of_a_core"] =
        100 * (ProcessorMs(game) - before) / Milliseconds(kWatched).count();
  }
}

// Within 1.5 times a floor that draws only the screen's backgrounds, in real time at 60 frames a
// second. The two take turns, so that both meet the same load from the rest of the machine.
void WindowScreen(benchmark::State& state, const char* screen) {
  const Desk desk;
  for ([[maybe_unused]] auto iteration : state) {
    const double floor = CoresUsed(desk.Start("bench-floor", screen));
    Compare(state, "cores", CoresUsed(desk.Start("bench-screen", screen)), floor);
  }
}

BENCHMARK(WindowLaunch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WindowPlay)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(WindowMinimised)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowScreen, main_menu, "mainmenu")->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WindowScreen, help, "helpscreen")->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WindowScreen, statistics, "statisticstoday")->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(WindowScreen, play, "play")->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace quillomar
