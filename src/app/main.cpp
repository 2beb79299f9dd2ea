/*
 * Runs the game from its arguments to its exit code; the handler around the whole of `main` also
 * catches what start-up throws.
 */
#include <cstdio>
#include <exception>

#include "app/application.h"
#include "app/launch_options.h"
#include "platform/desktop.h"

int main(int argc, char** argv) try {
  const auto options =
      quillomar::ParseLaunchOptions(quillomar::Program::kGame, {argv + 1, argv + argc});
  if (!options) return 0;
  quillomar::Application application(*options);
  platform::RunOnDesktop(application.engine());
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "quillomar: %s\n", error.what());
  return 1;
}
