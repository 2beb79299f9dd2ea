/*
 * Starts the game with options drawn from a seed, lets a Monkey loose on it until a frame count is
 * reached, and prints how far it got.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "monkey/monkey.h"
#include "support/temporary_directory.h"

int main(int argc, char** argv) try {
  using namespace quillomar;
  uint64_t seed = 1;
  int64_t frames = 15000;
  CLI::App parser("Lets a monkey loose on the game.");
  parser.add_option("--seed", seed, "Chooses the device, the switches and the moves");
  parser.add_option("--frames", frames, "How long to go on");
  // Returns from main here after --help or a bad option.
  CLI11_PARSE(parser, argc, argv);

  // First of all, so that even a crash tells how to repeat it.
  std::vector<std::string> options = Monkey::OptionsFor(seed);
  fmt::print(stderr, "quillomar-monkey --seed {} --frames {}\n  {}\n", seed, frames,
             fmt::join(options, " "));

  // Declared before the driver, so that the directory outlives the game that uses it. Its path
  // joins the options only after they are printed.
  const TemporaryDirectory home;
  options.insert(options.end(), {"--home", home.path()});
  Driver game(ParseLaunchOptions(Program::kDriver, options).value());
  Monkey monkey(game, seed);
  monkey.Run(frames);
  fmt::print("seed {}: {} frames, {} of {} scenes, up to level {}\n", seed,
             game.engine().loop.frame(), monkey.scenes_seen().size(),
             game.engine().scenes.names().size(), monkey.highest_level());
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "quillomar-monkey: %s\n", error.what());
  return 1;
}
